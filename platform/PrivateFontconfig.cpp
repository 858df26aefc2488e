#include "platform/PrivateFontconfig.h"

#include <fontconfig/fontconfig.h>

namespace {

// Every family falls back to DejaVu Sans, carried for the symbols and Greek letters Vazirmatn
// lacks. The rendering is Debian's default (slight hinting, greyscale, DejaVu unhinted below
// 7.5 px), assigned rather than appended so that no desktop setting reaches a picture.
constexpr char configuration[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <edit name="family" mode="append_last" binding="weak"><string>DejaVu Sans</string></edit>
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="lcdfilter" mode="assign"><const>lcddefault</const></edit>
  </match>
  <match target="font">
    <test name="family" compare="contains"><string>DejaVu Sans</string></test>
    <test name="pixelsize" compare="less"><double>7.5</double></test>
    <edit name="hinting"><bool>false</bool></edit>
  </match>
</fontconfig>
)";

} // namespace

bool installPrivateFontconfig()
{
    static const bool installed = [] {
        FcConfig *config = FcConfigCreate();
        if (!config)
            return false;
        const bool ok = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(configuration),
                                                       FcTrue) &&
                        FcConfigSetCurrent(config);
        // The current configuration holds its own reference.
        FcConfigDestroy(config);
        return ok;
    }();
    return installed;
}
