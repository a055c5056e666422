#pragma once
// An environment variable set for one test, so the tests pass whatever the machine's
// own environment holds.

#include <cstdlib>
#include <optional>
#include <string>

namespace tarblaze::test {

// Sets (or, with nullptr, unsets) an environment variable for one test and puts the
// machine's own value back afterwards.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace tarblaze::test
