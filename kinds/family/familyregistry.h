#pragma once

#include "kinds/family/actiontable.h"
#include "kinds/family/outcomerule.h"
#include "kinds/family/reader.h"

#include <QString>

#include <unordered_map>
#include <vector>

struct Services;

// Whose run the calls belong to; given by the run, never stored.
struct RunOwner {
    qint64 taskId = 0;
    QString taskName;
};

// What a family states about some of its kinds: which kinds, how their values decode into
// calls, how the calls' results combine, and what runs before the calls.
struct FamilyRow {
    // Appends the calls of the reader's kind; a malformed value fails the reader.
    using Decoder = void (*)(Reader &reader, Calls &calls);
    // An error text that stops the run before any call, or empty.
    using Check = QString (*)(const Calls &calls);
    // Turns a call into the one its action sees; an error text fails this call instead.
    using Prepare = QString (*)(const Services &services, const RunOwner &owner, ActionCall &call);

    FamilyRow(std::vector<int> kinds, Decoder decode, OutcomeRule rule = {})
        : kinds(std::move(kinds)), decode(decode), rule(std::move(rule)) {}
    FamilyRow withCheck(Check c) const {
        FamilyRow row = *this;
        row.check = c;
        return row;
    }
    FamilyRow withPreparation(Prepare p) const {
        FamilyRow row = *this;
        row.prepare = p;
        return row;
    }
    // The run waits on the user (a message box) rather than on the machine.
    FamilyRow waitingForAnswer() const {
        FamilyRow row = *this;
        row.waitsForAnswer = true;
        return row;
    }

    std::vector<int> kinds;
    Decoder decode;
    OutcomeRule rule;
    Check check = nullptr;
    Prepare prepare = nullptr;
    bool waitsForAnswer = false;
};

// The rows and actions of every family; the engine asks it for the row of a kind.
class FamilyRegistry {
public:
    void add(FamilyRow row);
    template <class Call> void action(ActionTable::Handler<Call> handler) {
        m_actions.set<Call>(std::move(handler));
    }

    // nullptr for a number no family serves.
    const FamilyRow *rowOf(int kind) const;
    const std::vector<FamilyRow> &rows() const { return m_rows; }
    const ActionTable &actions() const { return m_actions; }

    // The call that sounds the beep before a task's action; the family that brings beeps
    // states it.
    using BeepCall = ActionCall (*)(int frequency, int durationMs);
    void setBeepCall(BeepCall make) { m_beepCall = make; }
    // No call while no family has stated one.
    ActionCall beepCall(int frequency, int durationMs) const {
        return m_beepCall ? m_beepCall(frequency, durationMs) : ActionCall();
    }

    // A wait for work a family left running beside the program (an editor's background
    // queries): true when it ended within ms.
    using ShutdownWait = bool (*)(int ms);
    void addShutdownWait(ShutdownWait wait) { m_shutdownWaits.push_back(wait); }
    // Runs every family's wait, each with up to ms; false when any work is still running.
    bool waitAtShutdown(int ms) const {
        bool ended = true;
        for (ShutdownWait wait : m_shutdownWaits)
            ended = wait(ms) && ended;
        return ended;
    }

private:
    std::vector<FamilyRow> m_rows;
    std::vector<ShutdownWait> m_shutdownWaits;
    std::unordered_map<int, std::size_t> m_rowOfKind;
    ActionTable m_actions;
    BeepCall m_beepCall = nullptr;
};

// Every family, registered once on first use; read-only afterwards, so any thread may ask.
const FamilyRegistry &families();
