#pragma once

class ActionTable;

// The actions of the power, screen, sound and microphone kinds.
void registerPowerActions(ActionTable &table);
