// The contact and trigger pairs: found after each step, kept by key from step to step,
// turned into enter / stay / exit callbacks.

#include <algorithm>

#include "platform/physics/collision.h"
#include "platform/physics/detail/world_impl.h"

namespace engine::detail {

namespace {

std::uint64_t KeyOf(const ColliderRecord& a, const ColliderRecord& b) {
    const std::uint32_t lo = std::min(a.serial, b.serial);
    const std::uint32_t hi = std::max(a.serial, b.serial);
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

Vector3 VelocityOf(const ColliderRecord& r) {
    if (r.controller) return r.controller->velocity();
    if (r.body) return r.body->velocityBefore;
    return Vector3::zero();
}

// One side's view of a contact event.
Collision SideOf(const PendingEvent& e, bool sideB, Collider& self, Collider& other, Rigidbody* otherBody) {
    Collision c;
    c.collider = &other;
    c.rigidbody = otherBody;
    c.transform = otherBody ? &otherBody->transform() : &other.transform();
    c.gameObject = &c.transform->gameObject();
    c.relativeVelocity = sideB ? e.velocityA - e.velocityB : e.velocityB - e.velocityA;
    btVector3 impulse(0, 0, 0);
    c.contactCount = e.count;
    for (int i = 0; i < e.count; ++i) {
        const PointPair& p = e.points[static_cast<std::size_t>(i)];
        ContactPoint& out = c.contactBuffer[static_cast<std::size_t>(i)];
        out.point = FromBt(sideB ? p.onA : p.onB);
        out.normal = FromBt(sideB ? -p.normalOnB : p.normalOnB);
        out.thisCollider = &self;
        out.otherCollider = &other;
        out.separation = p.distance;
        impulse += p.normalOnB * p.impulse;
    }
    c.impulse = FromBt(sideB ? -impulse : impulse);
    return c;
}

// A collider's object, and its rigid body's object when that is another one.
template <class F>
void SendSide(Collider& self, Rigidbody* body, F&& call) {
    GameObject& own = self.gameObject();
    SendTo(own, call);
    if (body && body->attached() && &body->gameObject() != &own) SendTo(body->gameObject(), call);
}

}  // namespace

// --- the pair table -------------------------------------------------------------------------

std::size_t PairTable::Home(std::uint64_t key) const {
    return static_cast<std::size_t>(Mix(key)) & (slots_.size() - 1);
}

std::size_t PairTable::SlotOf(std::uint64_t key) const {
    for (std::size_t s = Home(key);; s = (s + 1) & (slots_.size() - 1))
        if (slots_[s] != 0 && entries_[slots_[s] - 1].key == key) return s;
}

PairEntry* PairTable::Find(std::uint64_t key) {
    if (slots_.empty()) return nullptr;
    for (std::size_t s = Home(key); slots_[s] != 0; s = (s + 1) & (slots_.size() - 1))
        if (entries_[slots_[s] - 1].key == key) return &entries_[slots_[s] - 1];
    return nullptr;
}

void PairTable::Rehash(std::size_t slots) {
    slots_.assign(slots, 0);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::size_t s = Home(entries_[i].key);
        while (slots_[s] != 0) s = (s + 1) & (slots_.size() - 1);
        slots_[s] = static_cast<std::uint32_t>(i + 1);
    }
}

PairEntry& PairTable::Insert(const PairEntry& entry) {
    if ((entries_.size() + 1) * 2 > slots_.size()) Rehash(std::max<std::size_t>(64, slots_.size() * 2));
    entries_.push_back(entry);
    std::size_t s = Home(entry.key);
    while (slots_[s] != 0) s = (s + 1) & (slots_.size() - 1);
    slots_[s] = static_cast<std::uint32_t>(entries_.size());
    return entries_.back();
}

void PairTable::EraseAt(std::size_t index) {
    const std::size_t mask = slots_.size() - 1;
    // Empty the slot and close the gap behind it (linear probing keeps no tombstones).
    std::size_t hole = SlotOf(entries_[index].key);
    slots_[hole] = 0;
    for (std::size_t s = (hole + 1) & mask; slots_[s] != 0; s = (s + 1) & mask) {
        const std::size_t home = Home(entries_[slots_[s] - 1].key);
        const bool stays = hole <= s ? (home > hole && home <= s) : (home > hole || home <= s);
        if (stays) continue;
        slots_[hole] = slots_[s];
        slots_[s] = 0;
        hole = s;
    }
    // The last entry fills the emptied place.
    const std::size_t last = entries_.size() - 1;
    if (index != last) {
        slots_[SlotOf(entries_[last].key)] = static_cast<std::uint32_t>(index + 1);
        entries_[index] = entries_[last];
    }
    entries_.pop_back();
}

// --- finding pairs after a step -------------------------------------------------------------

PendingEvent WorldImpl::MakeEvent(EventKind kind, const PairEntry& entry) const {
    PendingEvent e;
    e.kind = kind;
    e.trigger = entry.trigger;
    e.a = entry.a->collider;
    e.b = entry.b->collider;
    if (entry.a->body) e.bodyA = entry.a->body->rb;
    if (entry.b->body) e.bodyB = entry.b->body->rb;
    e.velocityA = VelocityOf(*entry.a);
    e.velocityB = VelocityOf(*entry.b);
    return e;
}

void WorldImpl::CollectContacts() {
    ++stamp;
    events.clear();
    const int manifoldCount = dispatcher.getNumManifolds();
    btPersistentManifold** manifolds = dispatcher.getInternalManifoldPointer();
    constexpr int kAhead = 8;
    for (int i = 0; i < manifoldCount; ++i) {
        // Most manifolds are a sleeping body on the floor, only looked at to see that.
        // What is read of one (its two objects) sits at its end: ask for it ahead.
        if (i + kAhead < manifoldCount) {
            const char* ahead = reinterpret_cast<const char*>(manifolds[i + kAhead]);
            __builtin_prefetch(ahead + sizeof(btPersistentManifold) - 64);
            __builtin_prefetch(ahead + sizeof(btPersistentManifold) - 32);
        }
        const btPersistentManifold& m = *manifolds[i];
        const btCollisionObject* o0 = m.getBody0();
        const btCollisionObject* o1 = m.getBody1();
        const bool active0 = o0->isActive(), active1 = o1->isActive();
        // Both asleep: nothing changed between them; the sweep below keeps their pair.
        if (!active0 && !active1) continue;
        // Bullet wakes a sleeping body through a pair with an awake one: every pair has a
        // manifold, so this is where the write-back learns of it.
        if (active0 && o0->getUserIndex() == kBodyTag) Wake(*static_cast<BodyRecord*>(o0->getUserPointer()));
        if (active1 && o1->getUserIndex() == kBodyTag) Wake(*static_cast<BodyRecord*>(o1->getUserPointer()));
        const int points = m.getNumContacts();
        if (points == 0) continue;
        const btManifoldPoint& first = m.getContactPoint(0);
        ColliderRecord* r0 = Resolve(o0, first.m_index0);
        ColliderRecord* r1 = Resolve(o1, first.m_index1);
        if (!r0 || !r1 || r0 == r1) continue;
        const bool trigger = r0->trigger || r1->trigger;
        const btScalar limit = trigger ? btScalar(0) : btScalar(kTouchSlop);
        bool touching = false;
        for (int j = 0; j < points && !touching; ++j) touching = m.getContactPoint(j).getDistance() <= limit;
        // Nothing is solved between a trigger and its visitor, so Bullet's remembered
        // points only mislead: a point from deep inside survives the way out. Each step
        // starts such a pair afresh.
        if (trigger) manifolds[i]->clearManifold();
        if (!touching) continue;

        const bool swapped = r0->serial > r1->serial;
        ColliderRecord* a = swapped ? r1 : r0;
        ColliderRecord* b = swapped ? r0 : r1;
        const std::uint64_t key = KeyOf(*a, *b);
        PairEntry* entry = pairs.Find(key);
        PendingEvent* event = nullptr;
        if (entry) {
            entry->objectA = swapped ? o1 : o0;
            entry->objectB = swapped ? o0 : o1;
        }
        if (entry && entry->seen == stamp) {
            event = &events[entry->event];  // a second manifold of the same two colliders
        } else {
            EventKind kind = EventKind::Stay;
            if (!entry) {
                PairEntry fresh;
                fresh.key = key;
                fresh.a = a;
                fresh.b = b;
                fresh.trigger = trigger;
                fresh.objectA = swapped ? o1 : o0;
                fresh.objectB = swapped ? o0 : o1;
                entry = &pairs.Insert(fresh);
                ++a->pairCount;
                ++b->pairCount;
                kind = EventKind::Enter;
            }
            entry->seen = stamp;
            entry->event = static_cast<std::uint32_t>(events.size());
            events.push_back(MakeEvent(kind, *entry));
            event = &events.back();
        }
        if (trigger) continue;
        for (int j = 0; j < points && event->count < Collision::kMaxContacts; ++j) {
            const btManifoldPoint& p = m.getContactPoint(j);
            if (p.getDistance() > limit) continue;
            PointPair& out = event->points[static_cast<std::size_t>(event->count++)];
            out.onA = swapped ? p.m_positionWorldOnB : p.m_positionWorldOnA;
            out.onB = swapped ? p.m_positionWorldOnA : p.m_positionWorldOnB;
            out.normalOnB = swapped ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
            out.distance = p.getDistance();
            out.impulse = p.getAppliedImpulse();
        }
    }

    // Pairs not found this step: apart now, or both asleep (a trigger still reports its
    // sleeping visitor; a sleeping contact says nothing until it wakes).
    for (std::size_t i = 0; i < pairs.size();) {
        PairEntry& e = pairs[i];
        if (e.seen == stamp || (!e.trigger && e.asleep == wakes)) {  // found, or asleep and nobody woke since
            ++i;
            continue;
        }
        if (!e.objectA->isActive() && !e.objectB->isActive()) {
            if (e.trigger) {
                e.seen = stamp;
                e.event = static_cast<std::uint32_t>(events.size());
                events.push_back(MakeEvent(EventKind::Stay, e));
            }
            e.asleep = wakes;
            ++i;
            continue;
        }
        events.push_back(MakeEvent(EventKind::Exit, e));
        --e.a->pairCount;
        --e.b->pairCount;
        pairs.EraseAt(i);
    }
}

void WorldImpl::DispatchEvents() {
    // Callbacks never add to `events` (exits sent while they run go through exitStack).
    for (std::size_t i = 0; i < events.size(); ++i) Dispatch(events[i]);
}

void WorldImpl::Purge(ColliderRecord& r, bool notify) {
    if (r.pairCount == 0) return;
    const std::size_t base = exitStack.size();
    for (std::size_t i = 0; i < pairs.size();) {
        PairEntry& e = pairs[i];
        if (e.a != &r && e.b != &r) {
            ++i;
            continue;
        }
        if (notify) exitStack.push_back(MakeEvent(EventKind::Exit, e));
        --e.a->pairCount;
        --e.b->pairCount;
        pairs.EraseAt(i);
    }
    // Exit callbacks may end more pairs; those stack up above ours and are sent first.
    for (std::size_t k = base; k < exitStack.size(); ++k) {
        const PendingEvent event = exitStack[k];
        Dispatch(event);
    }
    exitStack.resize(base);
}

void WorldImpl::Dispatch(const PendingEvent& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    // A collider that left the world since the step was found has had its exit already.
    if (e.kind != EventKind::Exit && (!a->inWorld() || !b->inWorld())) return;
    Rigidbody* bodyA = e.bodyA.get();
    Rigidbody* bodyB = e.bodyB.get();
    if (e.trigger) {
        auto send = [&](Collider& self, Rigidbody* body, Collider& other) {
            SendSide(self, body, [&](Component& c) {
                switch (e.kind) {
                    case EventKind::Enter: c.OnTriggerEnter(other); break;
                    case EventKind::Stay: c.OnTriggerStay(other); break;
                    case EventKind::Exit: c.OnTriggerExit(other); break;
                }
            });
        };
        send(*a, bodyA, *b);
        if (e.a && e.b) send(*b, e.bodyB.get(), *a);
        return;
    }
    auto send = [&](Collider& self, Rigidbody* body, const Collision& collision) {
        SendSide(self, body, [&](Component& c) {
            switch (e.kind) {
                case EventKind::Enter: c.OnCollisionEnter(collision); break;
                case EventKind::Stay: c.OnCollisionStay(collision); break;
                case EventKind::Exit: c.OnCollisionExit(collision); break;
            }
        });
    };
    const Collision toA = SideOf(e, false, *a, *b, bodyB);
    send(*a, bodyA, toA);
    if (!e.a || !e.b) return;
    const Collision toB = SideOf(e, true, *b, *a, e.bodyA.get());
    send(*b, e.bodyB.get(), toB);
}

}  // namespace engine::detail
