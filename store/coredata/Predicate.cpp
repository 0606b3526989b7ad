/*
 * Builds conditions as an immutable tree of shared nodes, with comparison leaves and AND/OR nodes
 * holding children, and walks that tree in two ways: evaluate() tests a record in memory, and
 * sql() writes an SQL condition with bound parameters. Both walks follow the same rules for absent
 * values and mixed types, so a fetch that merges store rows with pending in-memory changes gets
 * one answer. Nodes are const and shared, so combining predicates copies pointers, never subtrees.
 */
#include "Predicate.h"

#include "store/coredata/RecordedInfoEntity.h"

// Kind chooses which fields are read: a Comparison uses attribute, op and value, while And and Or
// use only children.
struct Predicate::Node {
    enum class Kind { Comparison, And, Or };
    Kind kind = Kind::Comparison;
    RecordAttribute attribute = RecordAttribute::infoKey;
    Operator op = Operator::Equal;
    AttributeValue value;
    QList<std::shared_ptr<const Node>> children;
};

namespace {

bool evaluateComparison(const AttributeValue &stored, Predicate::Operator op, const AttributeValue &value)
{
    using Op = Predicate::Operator;
    if (op == Op::Equal)
        return AttributeValues::equal(stored, value);
    if (op == Op::NotEqual)
        return !AttributeValues::equal(stored, value);
    // Equality has been handled above, so only ordering operators reach this point. An absent side
    // makes them false, just as the SQL writes 0 for an absent value and yields no match for a
    // NULL column.
    if (AttributeValues::isAbsent(stored) || AttributeValues::isAbsent(value))
        return false;
    // Numbers and texts never order against each other.
    if (std::holds_alternative<QString>(stored) != std::holds_alternative<QString>(value))
        return false;
    const int order = AttributeValues::compare(stored, value);
    switch (op) {
    case Op::Less: return order < 0;
    case Op::LessOrEqual: return order <= 0;
    case Op::Greater: return order > 0;
    case Op::GreaterOrEqual: return order >= 0;
    default: return false;
    }
}

// Equal maps to IS so that a comparison with an absent value writes "IS NULL". appendSql writes
// "=" instead when the value is present.
const char *sqlOperator(Predicate::Operator op)
{
    using Op = Predicate::Operator;
    switch (op) {
    case Op::Equal: return "IS";
    case Op::NotEqual: return "IS NOT";
    case Op::Less: return "<";
    case Op::LessOrEqual: return "<=";
    case Op::Greater: return ">";
    case Op::GreaterOrEqual: return ">=";
    }
    return "IS";
}

} // namespace

Predicate Predicate::compare(RecordAttribute attribute, Operator op, const AttributeValue &value)
{
    auto node = std::make_shared<Node>();
    node->attribute = attribute;
    node->op = op;
    node->value = value;
    return Predicate(std::move(node));
}

// Flattens nested joins of one kind: (a && b) && c becomes a single AND node with children a, b
// and c, not an AND inside an AND, which keeps the parentheses and the recursion shallow. An empty
// side returns the other side unchanged, so an empty predicate is neutral for both AND and OR.
Predicate Predicate::join(const Predicate &a, const Predicate &b, bool conjunction)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    auto node = std::make_shared<Node>();
    node->kind = conjunction ? Node::Kind::And : Node::Kind::Or;
    for (const Predicate *part : {&a, &b}) {
        if (part->m_root->kind == node->kind)
            node->children += part->m_root->children;
        else
            node->children << part->m_root;
    }
    return Predicate(std::move(node));
}

Predicate operator&&(const Predicate &a, const Predicate &b)
{
    return Predicate::join(a, b, true);
}

Predicate operator||(const Predicate &a, const Predicate &b)
{
    return Predicate::join(a, b, false);
}

bool Predicate::evaluate(const RecordedInfoEntity &record) const
{
    if (!m_root)
        return true;
    // std::function lets the lambda call itself. AND stops at the first false child and OR stops
    // at the first true one.
    const std::function<bool(const Node &)> test = [&](const Node &node) {
        switch (node.kind) {
        case Node::Kind::Comparison:
            return evaluateComparison(record.value(node.attribute), node.op, node.value);
        case Node::Kind::And:
            for (const auto &child : node.children)
                if (!test(*child))
                    return false;
            return true;
        case Node::Kind::Or:
            for (const auto &child : node.children)
                if (test(*child))
                    return true;
            return false;
        }
        return false;
    };
    return test(*m_root);
}

QString Predicate::sql(QList<AttributeValue> &parameters) const
{
    // The literal 1 is SQL true, which matches evaluate() returning true for an empty predicate.
    if (!m_root)
        return QStringLiteral("1");
    QString text;
    text.reserve(160);
    appendSql(*m_root, text, parameters);
    return text;
}

void Predicate::appendSql(const Node &node, QString &text, QList<AttributeValue> &parameters)
{
    // Children are written inside one pair of parentheses, so three ORed comparisons give "(x OR y
    // OR z)".
    if (node.kind != Node::Kind::Comparison) {
        text += u'(';
        for (qsizetype i = 0; i < node.children.size(); ++i) {
            if (i > 0)
                text += node.kind == Node::Kind::And ? QLatin1String(" AND ") : QLatin1String(" OR ");
            appendSql(*node.children.at(i), text, parameters);
        }
        text += u')';
        return;
    }
    const bool equality = node.op == Operator::Equal || node.op == Operator::NotEqual;
    const bool absent = AttributeValues::isAbsent(node.value);
    // An ordering against an absent value writes 0, which is SQL false, just as evaluateComparison
    // returns false.
    if (absent && !equality) {
        text += u'0'; // nothing orders against an absent value
        return;
    }
    text += ManagedObjectModel::attributeName(node.attribute);
    // "IS" and "IS NOT" treat an absent column as a value of its own; the ordering
    // operators yield no match for it, as in memory.
    if (node.op == Operator::Equal && !absent)
        text += QLatin1String(" = ");
    else
        text += u' ' + QLatin1String(sqlOperator(node.op)) + u' ';
    if (absent) {
        text += QLatin1String("NULL");
    } else if (const qint64 *whole = std::get_if<qint64>(&node.value)) {
        text += QString::number(*whole);
    } else {
        text += u'?';
        parameters << node.value;
    }
}
