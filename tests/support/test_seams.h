// What a test program sets up once its application is made, before its tests run: the test
// programs of the windows install the message window's reporter (seams/window_seams.cpp), so
// that the data library's reports reach MessageRecorder and the modal handlers as in the
// program; the others install nothing (seams/no_seams.cpp). vemla_test links the one that fits.
#pragma once

void StartTestSeams();
