/*
 * Passes the engine's stop queries and label writes to what the window's setup supplies.
 */
#include "registryscan/ScanTarget.h"

#include "ui/Label.h"

namespace registryscan {
namespace {

ui::Label* LabelOrNone(const OptionalLabel& label)
{
    return label ? &label->get() : nullptr;
}

}  // namespace

// setup_ is declared before the paced labels, so it is already filled when they take their
// pointers from it.
ScanTarget::ScanTarget(ScanTargetSetup setup)
    : setup_(std::move(setup)), keyShown_(LabelOrNone(setup_.keyLabel)), valueShown_(&setup_.valueLabel)
{
}

bool ScanTarget::StopRequested() const
{
    return setup_.stopRequested && setup_.stopRequested();
}

bool ScanTarget::NamesWalkStopRequested() const
{
    // A names-walk test, when set, replaces the general one; the two are not combined.
    return setup_.namesWalkStopRequested ? setup_.namesWalkStopRequested() : StopRequested();
}

void ScanTarget::FlushLabels()
{
    keyShown_.Flush();
    valueShown_.Flush();
}

void Write(const LabelText& text)
{
    ui::Label& label = text.label;
    if (text.reveal)
        label.SetVisible(true);
    label.SetCaption(text.text);
}

}  // namespace registryscan
