#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace db
{
class DbConnection;
class DbQuery;
}

// The whole-catalog revision run without its window: the cleaning and reading of the service's file, the grid
// rows of the catalog, the matching of each record to its row and the CBS/IBS profile pass.
namespace revisao
{
inline constexpr int ColunasGrade = 58;
inline constexpr qint64 LimiteXml = 512LL * 1024 * 1024;

// Header texts and widths of the comparison grid.
const QStringList &titulosGrade();
int larguraColuna(int coluna);

// Copies `origem` into `destino` (through a temporary name) line by line, dropping every line that holds
// "<icmsAtacado" or "<icmsIndustria" and reducing the rest to 7-bit ASCII. Empty on success, otherwise the text
// for the user.
QString limpaXml(const QString &origem, const QString &destino);

// One product record of the file: its codes and the grid cells it fills (column, value).
struct RegistroRevisao
{
    QString codigoInterno;
    QString codigoEan;
    QList<QPair<int, QString>> celulas;
};

struct LeituraCatalogo
{
    QString erro; // empty when the document was read
    std::vector<RegistroRevisao> registros;
};

struct ContagemCatalogo
{
    QString erro; // empty when the whole document was read
    qint64 registros = 0;
};

// The cleaned document read as a stream, without network, DTD or entities; at most LimiteXml bytes, and a record
// of more than 256 KiB is unreadable. Each record goes to `porRegistro` (when given) as it is read, so memory does
// not grow with the file. A document found bad
// part way has handed over the records before the fault: read it once to check and count, then to apply.
ContagemCatalogo percorreCatalogo(const QString &arquivo,
                                  const std::function<void(const RegistroRevisao &)> &porRegistro = {});
ContagemCatalogo percorreCatalogo(const QByteArray &xml,
                                  const std::function<void(const RegistroRevisao &)> &porRegistro = {});
// Every record at once (none when the document is bad), for small documents.
LeituraCatalogo leCatalogo(const QString &arquivo);
LeituraCatalogo leCatalogo(const QByteArray &xml);

// A grid row (58 cells) from the current row of the catalog statement.
QStringList linhaCadastro(const db::DbQuery &q);
// The catalog's grid rows: every product below classification 8, one row per barcode. Throws db::DbError.
std::vector<QStringList> cadastro(db::DbConnection &conexao);

// Record-to-row look-ups built once over the grid's data rows (index 0 is grid row 1); each key keeps the first
// row that has it, as a search from the top would find.
class IndiceGrade
{
public:
    explicit IndiceGrade(const std::vector<QStringList> &linhas);
    // The row of a barcode (left-padded with "0" to 14), or -1.
    int porEan(const QString &codigoEan) const;
    // The row whose column 0 has the same number as the code's digits, or -1. A code without digits matches
    // nothing.
    int porCodigo(const QString &digitos) const;

private:
    QHash<QString, int> m_ean;
    QHash<qint64, int> m_codigo;
};

// The record's values written into the row: column 42 emptied, column 43 "0".
void aplicaRegistro(QStringList &linha, const RegistroRevisao &r);

// One CBS/IBS profile of Ibs_Cbs.
struct RegCbs
{
    int id = 0;
    QString cst, classe;
    int64_t pcbs = 0, pred_cbs = 0, pefet_cbs = 0;
    QString cst_is, class_is;
    int64_t pis = 0, pibs_mun = 0, pred_ibs_mun = 0, pefet_ibs_mun = 0, pibs_suf = 0, pred_ibs_suf = 0,
            pefet_ibs_suf = 0;
};
RegCbs regCbs(const db::DbQuery &q);
// Every profile, by CST and class. Throws db::DbError.
std::vector<RegCbs> perfisCbs(db::DbConnection &conexao);

// Links every row to its profile (column 43) and shows the profile's rates where the row's differ. The three
// texts of the first row whose CST and class have no profile, or empty when every row has one.
QStringList passaPerfis(std::vector<QStringList> &linhas, const std::vector<RegCbs> &perfis);
} // namespace revisao
