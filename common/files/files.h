// The toolkit's string helpers, directory services and file specifications.
#pragma once

#include "common/files/DirServices.h"
#include "common/files/FileSpec.h"
#include "common/files/ResultCodes.h"
#include "common/files/StringHelpers.h"
