#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>
#include <random>

#include "platform/scale_setting.h"
#include "support/pty_pair.h"

// A checkout scale on a pseudo-terminal, speaking one protocol: it answers the till's requests
// (toledo-8217, cas-enq-ack) or streams lines (continuous) about what lies on its platter. The
// till reaches it through a link in a temporary folder, as a shop reaches a scale through
// /dev/serial/by-id: after an unplug a new pty appears behind the same path.
class PtyScaleSimulator : public QObject {
    Q_OBJECT

public:
    enum class Platter { Weight, Moving, OverRange, UnderZero };
    enum class Behaviour { Answer, Silent, Garbage };

    explicit PtyScaleSimulator(ScaleSetting::Protocol protocol, QObject* parent = nullptr);
    ~PtyScaleSimulator() override;

    // The path the till's config names.
    const QString& portPath() const { return m_link; }
    // The setting a till uses for this scale.
    ScaleSetting setting() const;

    // What the scale weighs (Weight and Moving), in grams; negative below zero.
    void place(int grams, Platter platter = Platter::Weight);
    // A tare taken on the scale: the stream says it ("TR"), then weighs net ("NT"). Continuous
    // stream only.
    void setTare(std::optional<int> grams) { m_tareGrams = grams; }
    void setBehaviour(Behaviour behaviour) { m_behaviour = behaviour; }
    // Answers sent (or lines streamed) so far.
    int answers() const { return m_answers; }

    // The cable pulled: the pty closes, the link points at nothing that opens.
    void unplug();
    // Plugged in again: a new pty behind the same path.
    void plugIn();

private:
    void onRequest();
    void answer(char request);
    void stream();
    QByteArray weightFrame() const;
    QByteArray garbage();

    ScaleSetting::Protocol m_protocol;
    QTemporaryDir m_folder;
    QString m_link;
    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_streamTimer;
    Platter m_platter = Platter::Weight;
    int m_grams = 0;
    std::optional<int> m_tareGrams;
    Behaviour m_behaviour = Behaviour::Answer;
    int m_answers = 0;
    std::mt19937 m_noise{37};
};
