#pragma once

#include "store/coredata/AttributeValue.h"
#include "store/coredata/ManagedObjectModel.h"

#include <QList>
#include <QString>

#include <memory>

class RecordedInfoEntity;

// A condition on stored records: comparisons of an attribute with a value, joined with
// AND and OR. The same condition runs as SQL in the store and in memory on records with
// pending changes, with the same answers:
// - "==" with an absent value matches absent attributes; an absent attribute equals
//   nothing else;
// - "!=" is the exact negation of "==", so an absent attribute is "not 3";
// - "<", "<=", ">", ">=" never match an absent attribute; texts compare by code point.
// An empty predicate matches every record.
class Predicate
{
public:
    enum class Operator { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    Predicate() = default;
    static Predicate compare(RecordAttribute attribute, Operator op, const AttributeValue &value);

    static Predicate equal(RecordAttribute attribute, const AttributeValue &value)
    {
        return compare(attribute, Operator::Equal, value);
    }
    static Predicate notEqual(RecordAttribute attribute, const AttributeValue &value)
    {
        return compare(attribute, Operator::NotEqual, value);
    }

    friend Predicate operator&&(const Predicate &a, const Predicate &b);
    friend Predicate operator||(const Predicate &a, const Predicate &b);

    bool isEmpty() const { return !m_root; }
    bool evaluate(const RecordedInfoEntity &record) const;

    // The SQL condition; text values become bound parameters appended to `parameters`,
    // whole numbers are written into the text so that the store's partial indexes apply.
    QString sql(QList<AttributeValue> &parameters) const;

private:
    struct Node;
    explicit Predicate(std::shared_ptr<const Node> root)
        : m_root(std::move(root))
    {
    }
    static Predicate join(const Predicate &a, const Predicate &b, bool conjunction);
    static void appendSql(const Node &node, QString &text, QList<AttributeValue> &parameters);

    std::shared_ptr<const Node> m_root;
};
