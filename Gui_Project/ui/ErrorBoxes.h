// The handler styles that show a box: the error box and the picture rule.
#pragma once

#include "foundation/Error.h"
#include "foundation/Handlers.h"

namespace ui {

inline constexpr char kErrorBoxLead[] = "The following error occured:";

// `lead` (normally "The following error occured:"), two carriage returns,
// the description; caption "Error: " and the number; critical icon.
void ShowErrorBox(const foundation::Error& error, const char* lead = kErrorBoxLead);

// "Images are not found at application path.", titled "Brindoll".
void ShowPictureErrorBox();

// Runs `work`; at the first error shows the error box.
template <typename Work>
bool ShowingErrorBox(Work&& work)
{
    return foundation::Trapping(work, [] { ShowErrorBox(foundation::CurrentError()); });
}

// Runs `work` (which loads button bitmaps); error 53 shows the picture-error
// box, any other error is passed over.
template <typename Work>
bool ApplyingPictureRule(Work&& work)
{
    return foundation::Trapping(work, [] {
        if (foundation::CurrentError().Number() == foundation::kErrFileNotFound)
            ShowPictureErrorBox();
    });
}

}  // namespace ui
