// A game's rules are given by name: a required member left out, a member
// misspelt, or a rules type without a deal does not compile.
#include "Rules.h"

namespace corvalen {
namespace {

struct TinyState {
    int moves = 0;
    friend bool operator==(const TinyState&, const TinyState&) = default;
};
void TinyDeal(Position<TinyState>&) {}
Outcome TinyAct(Position<TinyState>&, Action) { return Outcome::None; }
void TinyActions(const DealGlobals&, const TinyState&, ActionList&) {}
void TinyCensus(const DealGlobals&, const TinyState&, CardCensus&) {}
bool TinyPrune(const Snapshot<TinyState>&) { return false; }

template <typename R>
concept GivenInFull = requires {
    R{.Packs = Packs::One, .Deal = &TinyDeal, .Act = &TinyAct, .Actions = &TinyActions, .Census = &TinyCensus};
};
template <typename R>
concept GivenWithAnOptionalMember = requires {
    R{.Packs = Packs::One, .Deal = &TinyDeal, .Act = &TinyAct, .Actions = &TinyActions, .Census = &TinyCensus,
      .Prune = &TinyPrune};
};
template <typename R>
concept GivenWithoutTheDeal = requires {
    R{.Packs = Packs::One, .Act = &TinyAct, .Actions = &TinyActions, .Census = &TinyCensus};
};
template <typename R>
concept GivenWithoutThePacks = requires {
    R{.Deal = &TinyDeal, .Act = &TinyAct, .Actions = &TinyActions, .Census = &TinyCensus};
};
template <typename R>
concept GivenWithAMisspeltMember = requires {
    R{.Packs = Packs::One, .Deal = &TinyDeal, .Act = &TinyAct, .Actions = &TinyActions, .Census = &TinyCensus,
      .Prnue = &TinyPrune};
};
template <typename R>
concept GivenOutOfOrder = requires {
    R{.Packs = Packs::One, .Act = &TinyAct, .Deal = &TinyDeal, .Actions = &TinyActions, .Census = &TinyCensus};
};

using Tiny = GameRules<TinyState>;
static_assert(GivenInFull<Tiny>);
static_assert(GivenWithAnOptionalMember<Tiny>);
static_assert(!GivenWithoutTheDeal<Tiny>);
static_assert(!GivenWithoutThePacks<Tiny>);
static_assert(!GivenWithAMisspeltMember<Tiny>);
static_assert(!GivenOutOfOrder<Tiny>);

// An optional member left out is empty, not a step of its own.
constexpr Tiny kTiny{.Packs = Packs::One, .Deal = &TinyDeal, .Act = &TinyAct, .Actions = &TinyActions,
                     .Census = &TinyCensus};
static_assert(!kTiny.Prune && !kTiny.Forced && !kTiny.Forget && !kTiny.Promise && !kTiny.AcceptsShuffle);
static_assert(RulesOfAGame<Tiny>);

// The concept: a rules type without a deal, or with an act that answers
// nothing, is no game's rules.
struct WithoutDeal {
    using State = TinyState;
    Required<corvalen::Packs> Packs;
    Required<Outcome (*)(Position<TinyState>&, Action)> Act;
    Required<void (*)(const DealGlobals&, const TinyState&, ActionList&)> Actions;
    Required<void (*)(const DealGlobals&, const TinyState&, CardCensus&)> Census;
};
static_assert(!RulesOfAGame<WithoutDeal>);
struct ActAnswersNothing {
    using State = TinyState;
    Required<corvalen::Packs> Packs;
    Required<void (*)(Position<TinyState>&)> Deal;
    Required<void (*)(Position<TinyState>&, Action)> Act;
    Required<void (*)(const DealGlobals&, const TinyState&, ActionList&)> Actions;
    Required<void (*)(const DealGlobals&, const TinyState&, CardCensus&)> Census;
};
static_assert(!RulesOfAGame<ActAnswersNothing>);
struct StateNotCompared {
    int moves = 0;
};
static_assert(!RulesOfAGame<GameRules<StateNotCompared>>);

}  // namespace
}  // namespace corvalen
