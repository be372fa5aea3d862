#pragma once
// A pause of the flashing around a command that opens a dialog: the map stands still while the
// dialog is open and while the command works, then flashes again when the option is on and the
// level on screen can be shown.
#include "large_prev_form.h"

#include <QTimer>

class FlashPause {
public:
    explicit FlashPause(TLargePrevForm& form) : form_(form) { form_.CycleTimer->stop(); }
    ~FlashPause() { form_.RestartFlashing(); }
    FlashPause(const FlashPause&) = delete;
    FlashPause& operator=(const FlashPause&) = delete;

private:
    TLargePrevForm& form_;
};
