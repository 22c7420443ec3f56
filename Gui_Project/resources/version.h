// The product's identity, as the version resource carries it.
#pragma once

#define BRINDOLL_PRODUCT_NAME   "Vennacor Brindoll"
#define BRINDOLL_VERSION_MAJOR  1
#define BRINDOLL_VERSION_MINOR  4
#define BRINDOLL_VERSION_REVISION 1
#define BRINDOLL_COPYRIGHT      "Copyright (C) 2026 Vennacor"
