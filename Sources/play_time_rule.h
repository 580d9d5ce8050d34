#pragma once

// The user events may reward the length of a player's session: every ten seconds of loop time
// the application offers the session-time rules the seconds the player has played.
inline constexpr int play_time_period_ms = 10000;
inline constexpr int play_time_notification = 15;
inline constexpr int session_time_condition = 28; // "IF_PLAYER_SESSION_TIME"

// True in the scenes where play time is offered to the user events: menu, shop and game.
bool OffersPlayTime(int scene_id);

// Whether a rule with this condition and amount (in minutes) is met after run_seconds of play.
bool AcceptsSessionTime(int condition, int amount_minutes, unsigned run_seconds);
