#pragma once

class Form1;
namespace wave
{
class WaveDemo;
}

// Hands the window's clicks to the behaviour: Command1 starts and stops, Command2 exits, the
// eight small buttons step their parameters and a click on Label7 reverses the direction. The
// tools' keys, the drawing surface's clicks and its context menu go to the behaviour too.
void connectHandlers(Form1 &form, wave::WaveDemo &demo);
