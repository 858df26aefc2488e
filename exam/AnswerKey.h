#pragma once

// The built-in answer key: one correct choice (1 to 4) for each question of the exam.
namespace AnswerKey {

inline constexpr int firstQuestion = 1;
// As many as the key has digits.
extern const int lastQuestion;

// Key choice of an exam-wide question number; 0 for a number outside the key.
int keyOf(int question);

} // namespace AnswerKey
