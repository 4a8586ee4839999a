/*
 * Reduces the where/reason shorthands to the parameter-taking Plus and Minus that a concrete
 * wallet implements.
 */
#include "game/money/MoneyBase.h"

#include "game/money/ParametersWhereReason.h"

namespace DataSystem::Money {

MoneyBase::MoneyBase() : onTransactionInternal(std::make_shared<MoneyTransactionSubject>()) {}
// The stream must not be null, since onTransaction() dereferences it unchecked.
MoneyBase::MoneyBase(std::shared_ptr<MoneyTransactionSubject> stream)
    : onTransactionInternal(std::move(stream)) {}
MoneyBase::~MoneyBase() = default;

MoneyParametersPtr WhereReasonOrNull(const std::string& where, const std::string& reason) {
    MoneyParametersPtr parameters = ParametersWhereReason::Create(where, reason);
    // With null, TextEntry reports no entry and SetEntry makes a dictionary of the record's own,
    // shared only with later copies of that record.
    return parameters->empty() ? nullptr : parameters;
}

MoneyTransactionData MoneyBase::Plus(const platform::Decimal& amount, const std::string& where,
                                     const std::string& reason) {
    return Plus(amount, WhereReasonOrNull(where, reason));
}

MoneyTransactionData MoneyBase::Minus(const platform::Decimal& amount, const std::string& where,
                                      const std::string& reason) {
    return Minus(amount, WhereReasonOrNull(where, reason));
}

}  // namespace DataSystem::Money
