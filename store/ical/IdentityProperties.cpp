/*
 * Converts between an event's extras and the identity properties of its VEVENT. The extras hold
 * times as UTC seconds, and zero stands for an unknown sequence or time. Writing leaves such a
 * property out; reading turns an unusable number or time into zero.
 */
#include "IdentityProperties.h"

#include "EventIdentity.h"

namespace ICalendarFile::detail {

namespace {

icaltimetype Utc(int64_t seconds) {
    return icaltime_from_timet_with_zone(static_cast<time_t>(seconds), 0, icaltimezone_get_utc_timezone());
}

// The UTC seconds of a CREATED or LAST-MODIFIED value (UTC by the standard; a floating one, as
// some writers give, is taken as UTC too); 0 when it is no date-time.
int64_t Seconds(const icaltimetype& t) {
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t)) return 0;
    return static_cast<int64_t>(icaltime_as_timet_with_zone(t, icaltimezone_get_utc_timezone()));
}

}  // namespace

void AddIdentity(icalcomponent* c, const CQvEvent& e) {
    const std::string uid = EventIdentity::UidOf(e);
    icalcomponent_add_property(c, icalproperty_new_uid(uid.c_str()));
    const CEventExtras* x = e.GetExtras();
    // An event without extras still gets its UID, which is added before this check.
    if (!x) return;
    if (x->sequence > 0) icalcomponent_add_property(c, icalproperty_new_sequence(x->sequence));
    if (x->created > 0) icalcomponent_add_property(c, icalproperty_new_created(Utc(x->created)));
    if (x->lastModified > 0) icalcomponent_add_property(c, icalproperty_new_lastmodified(Utc(x->lastModified)));
}

void ReadIdentity(icalcomponent* c, CQvEvent& e) {
    // Starts from a copy of the extras the event already has, so a property the VEVENT lacks
    // leaves its field as it was.
    CEventExtras x = e.GetExtras() ? *e.GetExtras() : CEventExtras();
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_UID_PROPERTY)) {
        if (const char* uid = icalproperty_get_uid(p)) x.uid = uid;
    }
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_SEQUENCE_PROPERTY)) {
        const int sequence = icalproperty_get_sequence(p);
        // A negative SEQUENCE counts as none: -3 is kept as 0, which AddIdentity does not write.
        x.sequence = sequence > 0 ? sequence : 0;
    }
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_CREATED_PROPERTY)) {
        x.created = Seconds(icalproperty_get_created(p));
    }
    if (icalproperty* p = icalcomponent_get_first_property(c, ICAL_LASTMODIFIED_PROPERTY)) {
        x.lastModified = Seconds(icalproperty_get_lastmodified(p));
    }
    e.SetExtras(x);
}

}  // namespace ICalendarFile::detail
