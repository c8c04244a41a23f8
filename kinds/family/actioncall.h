#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

// Builds "name(a, b, ...)" for the diagnostic output: texts quoted, lists in brackets, absent
// values as "-".
class CallDescriber {
public:
    explicit CallDescriber(const char *name) : m_name(QLatin1String(name)) {}
    CallDescriber &operator<<(int n) { return add(QString::number(n)); }
    CallDescriber &operator<<(qint64 n) { return add(QString::number(n)); }
    CallDescriber &operator<<(bool b);
    CallDescriber &operator<<(const QString &s);
    CallDescriber &operator<<(const QStringList &list);
    CallDescriber &operator<<(const std::optional<int> &n);
    QString text() const;

private:
    CallDescriber &add(const QString &s);
    QString m_name;
    QStringList m_args;
};

// One typed call of a kind family's action, whatever its struct. A call struct states its
// action's name as written in the code (`static constexpr const char *actionName`) and what the
// diagnostic output shows of it (`void describe(CallDescriber &) const`), and compares by value.
class ActionCall {
public:
    // No call; describes as an empty text.
    ActionCall() = default;
    template <class Call>
    requires(!std::is_same_v<std::decay_t<Call>, ActionCall>) ActionCall(Call call)
        : m_call(std::make_shared<const Model<Call>>(std::move(call))) {}

    bool isEmpty() const { return !m_call; }
    const std::type_info &type() const { return m_call ? m_call->type() : typeid(void); }
    // The action's name, e.g. "setNetworkStatus".
    QString name() const { return m_call ? QLatin1String(m_call->name()) : QString(); }
    // The call with its arguments, e.g. "setNetworkStatus(0, \"WLAN\")".
    QString describe() const { return m_call ? m_call->describe() : QString(); }

    template <class Call> const Call *getIf() const {
        if (!m_call || m_call->type() != typeid(Call))
            return nullptr;
        return &static_cast<const Model<Call> &>(*m_call).call;
    }
    // The call, which must be a Call.
    template <class Call> const Call &get() const {
        const Call *call = getIf<Call>();
        if (!call)
            wrongType(typeid(Call).name());
        return *call;
    }

    bool operator==(const ActionCall &other) const;

private:
    struct Concept {
        virtual ~Concept() = default;
        virtual const std::type_info &type() const = 0;
        virtual const char *name() const = 0;
        virtual QString describe() const = 0;
        virtual bool equals(const Concept &other) const = 0;
    };
    template <class Call> struct Model final : Concept {
        explicit Model(Call c) : call(std::move(c)) {}
        const std::type_info &type() const override { return typeid(Call); }
        const char *name() const override { return Call::actionName; }
        QString describe() const override {
            CallDescriber d(Call::actionName);
            call.describe(d);
            return d.text();
        }
        bool equals(const Concept &other) const override {
            return other.type() == typeid(Call) && static_cast<const Model &>(other).call == call;
        }
        Call call;
    };

    [[noreturn]] static void wrongType(const char *wanted);

    // Calls are never changed once made, so copies share one.
    std::shared_ptr<const Concept> m_call;
};

// The calls of one run, in order.
using Calls = std::vector<ActionCall>;
