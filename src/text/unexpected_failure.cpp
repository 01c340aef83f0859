/*
 * Rethrows a captured exception so that the catch clauses can sort it by type into a one-line
 * message.
 */
#include "text/unexpected_failure.h"

#include "text/message_text.h"

#include <new>

namespace torvik {

std::string unexpectedFailureMessage(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        // bad_alloc derives from std::exception, so its clause must come first.
        return "не хватает памяти";
    } catch (const std::exception& error) {
        return "внутренняя ошибка: " + messageText(error.what(), kQuotedNameLimit);
    } catch (...) {
        return "внутренняя ошибка";
    }
}

} // namespace torvik
