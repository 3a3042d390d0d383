// SPDX-License-Identifier: MIT
// The recovery file of the working folder: kept current while the work is unsaved, removed once
// it is saved or the user quits, and offered back after the splash when its writer is gone.
#pragma once

// Start-up: finds this editor's recovery file's place; without a state folder there is none.
void startRecovery();
// Each poll, with the clock's seconds: writes the recovery file soon after the work changed,
// at most once a second, and removes it once nothing is unsaved. A write that failed is tried
// again a second later.
void keepRecoveryCurrent(double seconds);
// Brings the recovery file in step with the work at once (written when there is unsaved work,
// removed when there is none) and waits until every write or removal of it is on the disk:
// before a forced end.
void writeRecoveryNow();
// Whether the file on the disk holds the work as it stands, as far as the writes finished say.
bool recoveryFileOnDisk();
// A quit the user confirmed: the recovery file goes, before the program ends.
void discardRecovery();
// The main loop at rest: tells the user, once, that the recovery file cannot be written, or that
// it is written again after that; nothing while a button is held.
void showRecoveryNotice();

// After the splash: offers the unsaved work of an editor that ended in this folder, and sets a
// declined or unreadable recovery file aside (app/recovery_offer.cpp).
void offerRecovery();
