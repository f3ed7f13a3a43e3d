/*
 * Each message with a payload is decoded into a record local to its case, then passed on whole or
 * as the one field its handler takes. Handlers run synchronously inside Deserialize, and unset
 * ones are skipped.
 */
#include "net/StandardDeserializer.h"

void StandardDeserializer::Deserialize(RVNetworkMessageType type, RVNetwork& net) {
    using T = RVNetworkMessageType;
    switch (type) {
        case T::Intro: {
            // The record dies at the end of the case, so a handler must copy whatever it wants to
            // keep from the reference.
            MIntro m;
            m.Deserialize(net);
            if (onIntro) onIntro(m);
            break;
        }
        case T::HitBall: {
            MHitBall m;
            m.Deserialize(net);
            if (onHitBall) onHitBall(m);
            break;
        }
        case T::BallTiming: {
            MBallTiming m;
            m.Deserialize(net);
            if (onBallTiming) onBallTiming(m.possesionTime);
            break;
        }
        case T::AwardPoint: {
            MAwardPoint m;
            m.Deserialize(net);
            if (onAwardPoint) onAwardPoint(m);
            break;
        }
        case T::TextMessage: {
            MText m;
            m.Deserialize(net);
            if (onText) onText(m.text);
            break;
        }
        case T::FoulServe: {
            MServeFault m;
            m.Deserialize(net);
            if (onFaultServe) onFaultServe(m.playerTag);
            break;
        }
        case T::Resume: {
            MResume m;
            m.Deserialize(net);
            if (onResume) onResume(m);
            break;
        }
        // These two types are told by their code alone: nothing is read from net, and the general
        // handler runs before the specific one.
        case T::StartServe:
        case T::HandShakeMessage:
            if (onAllActionMessages) onAllActionMessages(type);
            if (type == T::StartServe && onStartServe) onStartServe();
            if (type == T::HandShakeMessage && onHandShake) onHandShake();
            break;
        default:
            break;
    }
}
