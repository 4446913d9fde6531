/*
 * Checks that the exception classes can all be caught as Exception with their message intact, and
 * that a handler for one kind does not catch another. The throws sit in lambdas so that a table
 * can list them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/FileException.h"
#include "foundation/FormatException.h"
#include "foundation/OutOfMemoryException.h"
#include "foundation/ResourceNotFoundException.h"

namespace {

struct ThrownCase {
    const char* name;
    std::function<void()> raise;
    std::string message;
};

TEST(ExceptionTest, EveryKindIsCaughtByReferenceAsAnExceptionWithItsMessage) {
    const ThrownCase cases[] = {
        {"plain", [] { throw Exception("Bogus image bounds"); }, "Bogus image bounds"},
        {"empty", [] { throw Exception(); }, ""},
        {"file", [] { throw FileException("Reading Data"); }, "Reading Data"},
        {"resource", [] { throw ResourceNotFoundException(); }, "Resource not found"},
        {"memory", [] { throw OutOfMemoryException(); }, ""},
        {"format", [] { throw FormatException(); }, "Bad data format"},
    };
    for (const ThrownCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.raise();
            // This records a failure without throwing, so the handler below does not swallow it.
            ADD_FAILURE() << "nothing thrown";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.GetMessage()), c.message);
        }
    }
}

TEST(ExceptionTest, DerivedKindsStayDistinguishable) {
    try {
        // Handlers are tried in order. With FileException first, a FormatException derived from it
        // would land there and fail the test.
        throw FormatException();
    } catch (const FileException&) {
        ADD_FAILURE() << "a format failure is not a file failure";
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.GetMessage(), FormatException::kBadData);
    }
}

}  // namespace
