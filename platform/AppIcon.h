#pragma once

#include <QIcon>

// The program's window icon, shared by the start window and the report card.
// Drawn in code so the program carries no picture files of its own for it.
namespace AppIcon {

QIcon icon();

} // namespace AppIcon
