#include "core/engine_options.h"

namespace dravnik::core {

std::string EngineOptions::EmptyLinePause() const {
    std::lock_guard lock(mutex_);
    return emptyLinePause_;
}

void EngineOptions::SetEmptyLinePause(std::string text) {
    std::lock_guard lock(mutex_);
    emptyLinePause_ = std::move(text);
}

std::string EngineOptions::LineDelayField() const {
    std::lock_guard lock(mutex_);
    return lineDelayField_;
}

void EngineOptions::SetLineDelayField(std::string text) {
    std::lock_guard lock(mutex_);
    lineDelayField_ = std::move(text);
}

std::string EngineOptions::SayLayout() const {
    std::lock_guard lock(mutex_);
    return sayLayout_;
}

void EngineOptions::SetSayLayout(std::string name) {
    std::lock_guard lock(mutex_);
    sayLayout_ = std::move(name);
}

std::string EngineOptions::DragLiftDelay() const {
    std::lock_guard lock(mutex_);
    return dragLiftDelay_;
}

void EngineOptions::SetDragLiftDelay(std::string text) {
    std::lock_guard lock(mutex_);
    dragLiftDelay_ = std::move(text);
}

std::string EngineOptions::DragAmountDelay() const {
    std::lock_guard lock(mutex_);
    return dragAmountDelay_;
}

void EngineOptions::SetDragAmountDelay(std::string text) {
    std::lock_guard lock(mutex_);
    dragAmountDelay_ = std::move(text);
}

}  // namespace dravnik::core
