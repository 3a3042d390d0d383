// SPDX-License-Identifier: MIT
// The recovery file of the working folder: kept current while the work is unsaved, removed once
// it is saved or the user quits, and offered back after the splash when its writer is gone.
#pragma once

// Start-up: finds this editor's recovery file's place; without a state folder there is none.
void startRecovery();
// Each poll, with the clock's seconds: writes the recovery file soon after the work changed,
// at most once a second, and removes it once nothing is unsaved.
void keepRecoveryCurrent(double seconds);
// Writes the recovery file at once when there is unsaved work, and waits until every write or
// removal of it is on the disk: before a forced end.
void writeRecoveryNow();
// A quit the user confirmed: the recovery file goes, before the program ends.
void discardRecovery();
// After the splash: offers the unsaved work of an editor that ended in this folder, and sets a
// declined or unreadable recovery file aside.
void offerRecovery();
