#pragma once
// Brings the customer database up to the current schema version, one
// numbered step at a time. The version is the domain setting
// "Customer DB Version" (1 when missing).
//
// Each step runs in one transaction together with the new version number. A
// statement that fails only because its object already exists (a column
// somebody added by hand) is reported once and the step goes on; any other
// failure rolls the whole step back, keeps the version, and ends start-up
// with a TerminationRequest, so that the next start tries the step again.

#include "core/data/connection.h"
#include "core/data/customer_steps.h"

#include <QStringList>

#include <functional>

namespace vantrel {
class Prompter;
class DatabaseError;
}

namespace vantrel::data {

// One more than the number of upgrade steps (core/data/sql/customer/step_NN.sql).
inline constexpr int kCurrentCustomerVersion = kCustomerUpgradeSteps + 1;

// The statements of step n (n from 1 to kCustomerUpgradeSteps) in the connection's dialect.
using UpgradeStepSource = std::function<QStringList(int step, Dialect dialect)>;

// The steps compiled into the program.
QStringList compiledUpgradeStep(int step, Dialect dialect);

int readCustomerVersion(Connection& customer);

class CustomerUpgrade {
public:
    CustomerUpgrade(Connection& customer, Prompter& prompter,
                    UpgradeStepSource source = &compiledUpgradeStep);

    // Runs the steps from the stored version to the current one; returns the
    // number of steps run. Throws TerminationRequest when a step fails.
    int run();

private:
    void runStep(int step);

    Connection& m_customer;
    Prompter& m_prompter;
    UpgradeStepSource m_source;
};

// Every company without a contact gets one: "Shipping" for shippers, "Receiving" otherwise.
// Returns the number of contacts added.
int addMissingContacts(Connection& customer);

// True when the error says only that the object already exists.
bool isAlreadyExistsError(const DatabaseError& error);

} // namespace vantrel::data
