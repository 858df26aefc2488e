#pragma once

#include <QString>

// The publisher's web address, set at build time (EXAM_PUBLISHER_ADDRESS).
QString publisherAddress();
