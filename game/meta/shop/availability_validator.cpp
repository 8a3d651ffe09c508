// Availability rules.
#include "game/meta/shop/availability_validator.h"

#include <fmt/format.h>

#include <cmath>

#include "game/data/date_time_ticks.h"
#include "game/meta/shop/i_shop_item.h"
#include "game/meta/shop/shop.h"

namespace game::meta {

namespace {

// The timer may outlive the rule; it then raises nothing.
std::unique_ptr<foundation::Timer> TimerRaising(IAvailabilityValidator& validator, std::weak_ptr<bool> alive,
                                                int64_t remaining) {
    auto timer = std::make_unique<foundation::Timer>(engine::rx::Scheduler::MainThreadIgnoreTimeScale);
    IAvailabilityValidator* v = &validator;
    timer->Completed.Add([v, alive] {
        // The callback holds a plain pointer to the validator, so the token has to be checked
        // before that pointer is used.
        if (alive.expired()) return;
        if (IShopItem* item = v->Subject()) v->AvailabilityChanged.Invoke(*item);
    });
    // A moment already past gives a negative remainder, which starts the timer at 0: -500 becomes
    // 0.
    timer->Start(foundation::TimeSpan(remaining > 0 ? remaining : 0));
    return timer;
}

void CheckHours(float hours, engine::serial::SerialContext& ctx) {
    // The finite test is needed besides the range test, because NaN < 0 is false.
    if (!std::isfinite(hours) || hours < 0) ctx.Fail(fmt::format("_hours: must be 0 or more, got {}", hours));
}

}  // namespace

// Both handlers capture this, so they have to leave the item's events before the validator is
// gone. Without a subject there is nothing to leave.
AvailabilityValidator::~AvailabilityValidator() {
    if (!_subject) return;
    _subject->Purchased.Remove(_purchased);
    _subject->Shown.Remove(_shown);
}

// Ties the validator to one item and listens to its purchases and shows. OnInit runs last because
// the overrides work out their state from ItemData.
void AvailabilityValidator::Init(IShopItem& item, std::shared_ptr<data::ShopItemData> itemData, Shop& shop) {
    _subject = &item;
    _shop = &shop;
    _purchased = item.Purchased.Add([this](IShopItem& i) { OnItemPurchased(i); });
    _shown = item.Shown.Add([this](IShopItem& i) { OnItemShown(i); });
    ItemData = std::move(itemData);
    OnInit();
}

void AvailabilityValidator::RaiseAvailabilityChanged() {
    if (_subject) AvailabilityChanged.Invoke(*_subject);
}

int64_t AvailabilityValidator::UtcNow() const {
    // The shop's time service decides the time when there is one, so rules should ask here instead
    // of reading the clock themselves.
    Shop* shop = _shop.Get();
    return shop && shop->TimeService() ? shop->TimeService()->UtcNow() : data::DateTimeTicks::UtcNow();
}

// Works in double, as a float is too coarse for tick counts of this size. For example, 1.5 hours
// is 5400 seconds times TicksPerSecond.
int64_t AvailabilityValidator::Hours(float hours) {
    return std::llround(static_cast<double>(hours) * 3600.0 *
                        static_cast<double>(data::DateTimeTicks::TicksPerSecond));
}

// Keeps the subject but subscribes to nothing, and announces the item's availability once, right
// away.
void EmptyAvailabilityValidator::Init(IShopItem& item, std::shared_ptr<data::ShopItemData>, Shop&) {
    _subject = &item;
    AvailabilityChanged.Invoke(item);
}

// There are no settings to copy; the clone learns whether the item was bought in its own OnInit.
std::shared_ptr<AvailabilityValidator> SinglePurchaseValidator::Clone() const {
    return std::make_shared<SinglePurchaseValidator>();
}

void SinglePurchaseValidator::OnInit() {
    _wasPurchased = ItemData && ItemData->PurchaseCount() > 0;
}

void SinglePurchaseValidator::OnItemPurchased(IShopItem&) {
    // Set before the event, so a listener that asks about availability meets the new state.
    _wasPurchased = true;
    RaiseAvailabilityChanged();
}

// Copies only the configured hours. The cooldown in ticks and the ready moment come from the
// clone's own OnInit.
std::shared_ptr<AvailabilityValidator> CooldownValidator::Clone() const {
    auto copy = std::make_shared<CooldownValidator>();
    copy->_hours = _hours;
    return copy;
}

void CooldownValidator::AfterRead(engine::serial::SerialContext& ctx) {
    CheckHours(_hours, ctx);
}

void CooldownValidator::OnInit() {
    _cooldown = Hours(_hours);
    // Without item data the last purchase counts as 0, which puts the ready moment just one
    // cooldown after tick 0.
    ReadyData = (ItemData ? ItemData->LastPurchase() : 0) + _cooldown;
}

void CooldownValidator::OnItemPurchased(IShopItem&) {
    // Reads the purchase time from the item data, so the new time must be recorded there before
    // Purchased is raised.
    ReadyData = (ItemData ? ItemData->LastPurchase() : 0) + _cooldown;
}

foundation::TimeSpan CooldownValidator::RemainingTime() const {
    return IsAvailable() ? foundation::TimeSpan(0) : foundation::TimeSpan(ReadyData - UtcNow());
}

std::unique_ptr<foundation::Timer> CooldownValidator::CreateTimer() {
    return TimerRaising(*this, _alive, RemainingTime().count());
}

std::shared_ptr<AvailabilityValidator> ExpirationDateValidator::Clone() const {
    auto copy = std::make_shared<ExpirationDateValidator>();
    copy->_hours = _hours;
    copy->_fromFirstShow = _fromFirstShow;
    copy->_productType = _productType;
    return copy;
}

void ExpirationDateValidator::AfterRead(engine::serial::SerialContext& ctx) {
    CheckHours(_hours, ctx);
}

void ExpirationDateValidator::OnInit() {
    _duration = Hours(_hours);
    _hasExpirationData = false;
    // Counting from the first show needs a recorded show. Until there is one, no end date is set
    // and the item cannot expire; OnItemShown fills the date in later.
    if (!ItemData || (_fromFirstShow && ItemData->FirstShow() <= 0)) return;
    _expirationData = (_fromFirstShow ? ItemData->FirstShow() : ItemData->FirstInit()) + _duration;
    _hasExpirationData = true;
}

void ExpirationDateValidator::OnItemShown(IShopItem&) {
    // Once an end date is set, further shows return here, so showing the item again does not
    // extend its time.
    if (!_fromFirstShow || _hasExpirationData || !ItemData) return;
    _expirationData = ItemData->FirstShow() + _duration;
    _hasExpirationData = true;
}

bool ExpirationDateValidator::IsAvailable() const {
    // The comparison is strict, so the item is still available at the exact end moment.
    const bool expired = _hasExpirationData && UtcNow() > _expirationData;
    const bool bought = ItemData && ItemData->PurchaseCount() > 0;
    // A non-consumable also becomes unavailable once bought, while other product types are limited
    // only by the date.
    return !expired && (_productType != ProductType::NonConsumable || !bought);
}

std::unique_ptr<foundation::Timer> ExpirationDateValidator::CreateTimer() {
    return TimerRaising(*this, _alive, _expirationData - UtcNow());
}

}  // namespace game::meta
