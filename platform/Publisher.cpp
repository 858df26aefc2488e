/*
 * Returns the text of the EXAM_PUBLISHER_ADDRESS build macro as a QString.
 */
#include "platform/Publisher.h"

QString publisherAddress()
{
    return QStringLiteral(EXAM_PUBLISHER_ADDRESS);
}
