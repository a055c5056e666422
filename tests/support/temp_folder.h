#pragma once
// A test's own folder in the temp folder, named after its test suite.

#include <gtest/gtest.h>

#include "tests/support/scoped_folder.h"

namespace tarblaze::test {

class TempFolder : public ScopedFolder {
  public:
    TempFolder()
        : ScopedFolder(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) {}
};

}  // namespace tarblaze::test
