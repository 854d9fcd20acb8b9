#include "savefile/sequence_record.h"
