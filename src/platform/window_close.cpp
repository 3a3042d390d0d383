// SPDX-License-Identifier: MIT
// Closing the window: the first close is a key, the second an end of the session.
#include "platform/backend.h"
#include "platform/session.h"

namespace {
bool closePending = false;  // a close has had no answer yet
}

void resetWindowClose() { closePending = false; }

void windowClosed() {
    if (closePending) {
        requestSessionEnd(0);
        return;
    }
    closePending = true;
    queueKey(KeyCode(1, '\x1b'));
}

void programAtRest() { closePending = false; }
