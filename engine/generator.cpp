#include "generator.h"

namespace curlicue {

void throwOverflow()
{
    throw ArithmeticError(OverflowMessage);
}

void throwInvalidOperation()
{
    throw ArithmeticError(InvalidOperationMessage);
}

} // namespace curlicue
