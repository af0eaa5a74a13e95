// AsyncOperation: work that finishes over several frames (a scene load, a download).
// Sequences can `co_await` a std::shared_ptr<AsyncOperation>.
#pragma once

#include <memory>

namespace tw {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    bool isDone() const { return done_; }
    // How far the work has come, from 0 to 1; 1 once done.
    float progress() const { return done_ ? 1.0f : progress_; }
    // Finished without doing its work (bad input, a failing service).
    bool failed() const { return failed_; }

    // For the owner of the work.
    void setProgress(float p) { progress_ = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p); }
    void finish(bool failed = false) {
        done_ = true;
        failed_ = failed;
        progress_ = 1.0f;
    }

private:
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0.0f;
};

using AsyncHandle = std::shared_ptr<AsyncOperation>;

}  // namespace tw
