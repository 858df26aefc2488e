#include "exam/AnswerKey.h"

#include <string_view>

namespace {

// The key digits of every question in order, grouped by subject window and by five.
constexpr std::string_view keyDigits =
    "33443" "22131" "23442" "11234" "21412" "31214"  // maaref 1-30
    "13214" "21312" "42422" "34334" "21234" "11234"  // Form2 31-60
    "34311" "42231" "22342" "31444" "12311" "23241"  // zaban 61-90
    "24113" "42413" "42123"                          // riazi 91-105
    "24121" "43324"                                  // zabant 106-115
    "14332" "43212" "24142"                          // madar 116-130
    "21243" "12244" "23214"                          // program 131-145
    "13242" "34132" "23441"                          // sys 146-160
    "33242" "32411" "34231"                          // zakhire 161-175
    "23422" "12313" "24134";                         // sakhteman 176-190

} // namespace

const int AnswerKey::lastQuestion = static_cast<int>(keyDigits.size());

int AnswerKey::keyOf(int question)
{
    if (question < firstQuestion || question > lastQuestion)
        return 0;
    return keyDigits[static_cast<std::size_t>(question - 1)] - '0';
}
