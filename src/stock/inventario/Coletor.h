#pragma once

#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Collector count files: their layouts, and reading them line by line. Nothing here touches the database.
namespace inventario
{
// The date-format entries of a fixed-width layout, in order; an entry's first character is its number.
const QStringList &formatosData();
// Characters the date positions must span for format 1..7 (7: no date).
int larguraData(int formato);
// The format number of a stored format text: the digits of its first two characters, 7 when none (or 0).
int numeroFormato(const QString &texto);

const QStringList &delimitadores();     // "0 TAB", "1 ; (Ponto e Vírgula)", ...
QChar caracterDelimitador(int codigo);  // 0 tab, 1 ";", 2 ",", 3 "|"
const QStringList &separadoresDecimais(); // "0 Vírgula", "1 Ponto"

struct LayoutFixo
{
    int iniEan = 0, fimEan = 0, iniQtd = 0, fimQtd = 0, iniFra = 0, fimFra = 0;
    int formato = 7;
    int iniData = 0, fimData = 0, iniCol = 0, fimCol = 0;
};

struct LayoutDelimitado
{
    int posEan = 0;
    int posQtd = 1;
    int delimitador = 1;
    int virgPonto = 0;
};

struct LinhaColetor
{
    int linha = 0;      // line number in the file, from 1
    QString ean;        // 14 characters
    QString quantidade; // as the count list sends it: "." decimals, empty when the line gives none
    QString qtdTela;    // as the grid shows it
    QString data;       // the line's date field, unchanged
    QString coletor;    // the line's collector number, unchanged
};

struct LeituraColetor
{
    QList<LinhaColetor> linhas;
    QStringList erros; // "Linha N: ...", one per unreadable line
};

// The lines of a count file, Windows-1252; nullopt with the reason when it cannot be read or is larger than
// `limite` bytes.
std::optional<QStringList> leArquivo(const QString &caminho, QString &erro, qint64 limite = 32 * 1024 * 1024);

LeituraColetor leFixo(const QStringList &linhas, const LayoutFixo &layout);
LeituraColetor leDelimitado(const QStringList &linhas, const LayoutDelimitado &layout);

// A date field of a format (1..6) as yymmdd; nullopt when it is no real date in that format.
std::optional<QString> dataInvertida(const QString &campo, int formato);
// A date field as the "Data" field shows it.
QString dataTela(const QString &campo, int formato);

// The message listing unreadable or unrelated lines, at most `maximo` of them named.
QString listaLinhas(const QString &cabecalho, const QStringList &itens, int maximo = 20);

// Folder the file pickers start in: [Inventario] PastaColetores of Config_Velquor.Ini, by default the
// program folder's "Coletores/".
QString pastaColetores();

// Entries packed in lists of at most `tamanho` entries ("|" between them).
QStringList lotes(const QStringList &entradas, int tamanho = 500);
}
