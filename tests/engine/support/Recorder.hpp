#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

namespace enginetest {

// A component that writes every hook it hears into a shared log, as "name:hook".
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void start() override { note("start"); }
    void update(float) override { note("update"); }
    void onTriggerEnter(engine::GameObject& other) override { note("enter " + other.name()); }
    void onShow() override { note("show"); }
    void onHide() override { note("hide"); }
    void onDestroy() override { note("destroy"); }
    void note(const std::string& what) { log_.push_back(name_ + ":" + what); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

}  // namespace enginetest
