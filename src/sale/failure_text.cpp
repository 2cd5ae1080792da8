/*
 * Rethrows a captured exception to sort it by type and turn it into text; a null pointer must not
 * be passed.
 */
#include "sale/failure_text.h"

#include "utils/failure.h"

QString failureText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Failure& failure) {
        return failure.toString();
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
        return QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Unknown error"));
    }
}
