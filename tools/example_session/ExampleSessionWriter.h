// Encodes simulated sessions as complete lap file sets through the shared lap and companion encoders.
#pragma once

#include "ExampleCircuit.h"
#include "KartSimulation.h"

#include <QByteArray>
#include <QString>
#include <vector>

// One lap file set in memory: the lap image and its four companion files.
struct ExampleLapSet
{
    QString baseName;
    QByteArray lap, gfc, pwv, lmd, ifr;
};

QByteArray EncodeLapImage(const ExampleCircuit& circuit, const SimulatedSession& session, uint32_t imageSize);
QByteArray EncodeGForceFile(const ExampleCircuit& circuit, const SimulatedSession& session);
QByteArray EncodePowerValveFile(const SimulatedSession& session);
QByteArray EncodeLambdaFile(const SimulatedSession& session);
QByteArray EncodeInfraredFile(const SimulatedSession& session);

// Every set of the shipped example: each driver's session in the 327,680-byte image
// (base name as the driver's) and in the 2,228,224-byte image (base name + "_Large").
std::vector<ExampleLapSet> BuildExampleSets();

// Writes the sets into `dir` (created when missing). False with `error` set on failure.
bool WriteExampleSets(const QString& dir, QString* error = nullptr);
