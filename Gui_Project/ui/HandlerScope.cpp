#include "ui/HandlerScope.h"

namespace ui {

// Windows come with Form; until one owns a control there is nothing to keep.
HandlerScope::HandlerScope(Form* form) : form_(form)
{
}

HandlerScope::~HandlerScope()
{
}

}  // namespace ui
