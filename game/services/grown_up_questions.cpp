#include "game/services/grown_up_questions.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/runtime.h"

namespace tw {

namespace {

// Every question the check may ask, grouped by answer: a number from 12 to 39 that is not a
// multiple of ten, times one from 3 to 9, with a three-digit answer that is not round.
const std::vector<std::vector<GrownUpQuestion>>& questionsByAnswer() {
    static const std::vector<std::vector<GrownUpQuestion>> all = [] {
        std::map<int, std::vector<GrownUpQuestion>> byAnswer;
        for (int left = 12; left <= 39; ++left) {
            for (int right = 3; right <= 9; ++right) {
                const int answer = left * right;
                if (left % 10 == 0 || answer < 100 || answer % 10 == 0) continue;
                byAnswer[answer].push_back({left, right});
            }
        }
        std::vector<std::vector<GrownUpQuestion>> grouped;
        for (auto& [answer, questions] : byAnswer)
            grouped.push_back(std::move(questions));
        return grouped;
    }();
    return all;
}

}  // namespace

GrownUpQuestions::GrownUpQuestions(Runtime& runtime)
    : runtime_(runtime), draws_(std::random_device{}()) {}

double GrownUpQuestions::now() const {
    return runtime_.time().realtimeExact();
}

GrownUpQuestion GrownUpQuestions::next() {
    // Every answer equally likely (not every pair of factors), so that no number typed again
    // and again does better than any other.
    const auto& all = questionsByAnswer();
    std::uniform_int_distribution<std::size_t> pickAnswer(0, all.size() - 1);
    for (;;) {
        const std::vector<GrownUpQuestion>& ways = all[pickAnswer(draws_)];
        const int answer = ways.front().answer();
        if (std::find(recent_.begin(), recent_.end(), answer) != recent_.end()) continue;
        std::uniform_int_distribution<std::size_t> pickWay(0, ways.size() - 1);
        recent_.push_back(answer);
        if (recent_.size() > kRecentAnswers) recent_.pop_front();
        return ways[pickWay(draws_)];
    }
}

std::size_t GrownUpQuestions::answerCount() {
    return questionsByAnswer().size();
}

double GrownUpQuestions::secondsShut() const {
    return std::max(0.0, shutUntil_ - now());
}

void GrownUpQuestions::forget() {
    recent_.clear();
    misses_ = 0;
    shutUntil_ = 0.0;
}

void GrownUpQuestions::answeredWrongly() {
    const double wait = std::min(kLongestWaitSeconds, kFirstWaitSeconds * std::pow(2.0, misses_));
    ++misses_;
    shutUntil_ = now() + wait;
}

}  // namespace tw
