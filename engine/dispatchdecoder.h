#pragma once

#include "kinds/family/familyregistry.h"

#include <QString>
#include <QStringList>

// A decoded run: the calls of one action, in order, and the family row that says how they run.
struct DecodedRun {
    int kind = 0;
    Calls calls;
    // nullptr for a number no family serves.
    const FamilyRow *family = nullptr;
    // The task the run belongs to, handed to the family's preparation of each call.
    RunOwner owner;

    const OutcomeRule &rule() const;
};

// What the decoder made of a task: the run, or (with no call) the error text for the user.
struct DecodeResult {
    DecodedRun run;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Turns a kind and its five stored values (command, parameter1, parameter2, parameter3,
// object) into the calls of its action, through the decoder of the kind's family. Pure: reads
// nothing but its arguments. Values that do not split into the parts the kind expects, or a
// part that should be a whole number and is not, give no call and an error text naming the
// value.
DecodeResult decodeKindValues(int kind, const QStringList &kindValues);
