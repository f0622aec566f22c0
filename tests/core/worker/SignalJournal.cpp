/*
 * Connects, queued, each signal that the source's most derived class declares to an invented
 * method index of the journal, and qt_metacall turns every delivered call into an Entry holding
 * the signal's name and copies of its arguments. A signal's index is its position in signals_, so
 * the connection and the lookup agree.
 */
#include "SignalJournal.h"

SignalJournal::SignalJournal(QObject* source)
{
    const QMetaObject* meta = source->metaObject();
    // Each signal of the source gets a method index of its own behind
    // QObject's methods; qt_metacall maps it back.
    const int firstOwn = QObject::staticMetaObject.methodCount();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Signal) continue;
        QMetaObject::connect(source, i, this, firstOwn + signals_.size(), Qt::QueuedConnection);
        signals_ << method;
    }
}

QList<QByteArray> SignalJournal::names() const
{
    QList<QByteArray> list;
    for (const Entry& e : entries_) list << e.name;
    return list;
}

QList<QVariantList> SignalJournal::argsOf(const QByteArray& name) const
{
    QList<QVariantList> list;
    for (const Entry& e : entries_) {
        if (e.name == name) list << e.args;
    }
    return list;
}

int SignalJournal::qt_metacall(QMetaObject::Call call, int id, void** args)
{
    // QObject's handler takes off its own method count; a negative id means the call was one of
    // QObject's own.
    id = QObject::qt_metacall(call, id, args);
    if (id < 0 || call != QMetaObject::InvokeMetaMethod) return id;
    if (id < signals_.size()) {
        const QMetaMethod& method = signals_[id];
        Entry entry{method.name(), {}};
        // args[0] is the return slot, so parameter i sits at args[i + 1] and is copied by its
        // parameter type.
        for (int i = 0; i < method.parameterCount(); ++i) entry.args << QVariant(method.parameterType(i), args[i + 1]);
        entries_ << entry;
    }
    return -1;
}
