#pragma once
// A minimal front end for toolkit tests: each wait types the next key of a list, as a
// person at a prompt would, and a wait with no keys left ends the session.
#include <string>
#include <vector>

#include "platform/front_end.h"
#include "state/program.h"

namespace shell_test {

// Keys written as text: each character is one key; '\x01' followed by a byte is the
// extended key with that scan code (so "\x01>" is F4 and "\x01H" the Up arrow).
class TypedKeys : public platform::FrontEnd {
public:
    explicit TypedKeys(const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i) {
            const auto b = static_cast<uint8_t>(text[i]);
            if (b == 1 && i + 1 < text.size()) {
                keys_.push_back({0, static_cast<uint8_t>(text[++i])});
            } else {
                keys_.push_back({b});
            }
        }
    }
    void present(platform::Machine&) override {}
    void poll(platform::Machine&) override {}
    void wait(platform::Machine& pc, int) override {
        if (next_ >= keys_.size()) throw platform::SessionEnd{3};
        for (uint8_t b : keys_[next_++]) platform::push_key(pc.keyboard, b);
    }
    size_t keys_left() const { return keys_.size() - next_; }

private:
    std::vector<std::vector<uint8_t>> keys_;
    size_t next_ = 0;
};

// A program on a fresh machine in text mode 3, with keys to type.
struct Rig {
    explicit Rig(const std::string& typed = "") : keys(typed), program(pc) {
        pc.front_end = &keys;
        platform::set_text_mode(pc.console, platform::kColourTextMode);
    }
    std::string row(int y) const { return platform::row_text(pc.console, y); }
    TypedKeys keys;
    platform::Machine pc;
    Program program;
};

}  // namespace shell_test
