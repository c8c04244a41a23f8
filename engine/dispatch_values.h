#pragma once

class ActionTable;

// The actions of the single-value kinds: volume, beep, link, clipboard text, batch commands and
// brightness. The beep also sounds before a task.
void registerValuesActions(ActionTable &table);
