#pragma once
// Every analytics record type, for callers that send more than one kind.
#include "services/Feature_AD_IMPRESSION_IRON.h"
#include "services/Feature_AD_STATUS.h"
#include "services/Feature_LEVEL_STATUS.h"
#include "services/ML_EVENT_TYPE.h"
#include "services/USER_PROPERTIES.h"
