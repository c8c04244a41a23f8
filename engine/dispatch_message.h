#pragma once

class ActionTable;

// The action of the message kinds.
void registerMessageActions(ActionTable &table);
