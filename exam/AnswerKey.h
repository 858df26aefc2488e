#pragma once

// The built-in answer key: one correct choice (1 to 4) for each of the 190 questions.
namespace AnswerKey {

inline constexpr int firstQuestion = 1;
inline constexpr int lastQuestion = 190;

// Key choice of an exam-wide question number; 0 for a number outside 1..190.
int keyOf(int question);

} // namespace AnswerKey
