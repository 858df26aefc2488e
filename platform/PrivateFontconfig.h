#pragma once

// Fonts a machine happens to have must never reach a booklet picture or a window. This makes
// the process's fontconfig configuration one of its own: no font folder at all, so fontconfig
// and Qt see only the font files the process loads itself (QFontDatabase::addApplicationFont),
// with fixed rendering settings and DejaVu Sans as the one fallback family.
// Call before the application object; later calls do nothing. False when fontconfig refused.
bool installPrivateFontconfig();
