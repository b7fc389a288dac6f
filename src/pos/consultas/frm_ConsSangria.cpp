/*
 * Runs two queries over a terminal's text files: cash withdrawals from the Flash files and events
 * from the daily log. Both check the fields, clear the grid and add rows as they read. The
 * withdrawals query searches a folder, since it may cover all terminals, and sums the values; the
 * log query builds one file name and opens it directly.
 */
#include "pos/consultas/frm_ConsSangria.h"

#include "platform/ui/StringGrid.h"
#include "pos/carga/ArquivosCarga.h"
#include "pos/recepcao/ArquivoCupons.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using fontes::col;

namespace
{
// Columns 82-84 hold a tender code other than zero: the description starts after it.
bool temCodigo(const QString &linha)
{
    // Blank or non-numeric text fails toInt and so counts as no code, just as "000" does.
    const QString c = col(linha, 82, 84).trimmed();
    bool ok = false;
    const int n = c.toInt(&ok);
    return ok && n != 0;
}
} // namespace

TfrmConsSangria::TfrmConsSangria(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsultaPdv(QStringLiteral("Consulta Sangrias - Rotina Local"), QStringLiteral("Consulta Sangrias"),
                      {{" Hora/PDV", 90},
                       {" PDV", 60},
                       {" Descrição", 290},
                       {" Valor", 80},
                       {" Operador", 110},
                       {" Supervisor", 110}},
                      10, parent, m)
{
    setObjectName(QStringLiteral("frmConsSangria"));
    m_campos->addWidget(new QLabel(QStringLiteral("PDV 000 traz todas na Data"), this), 2, 3);
    FormCreate();
}

TfrmConsSangria::~TfrmConsSangria() = default;

// Picks the files by date and terminal from their names, then lists their withdrawal lines. Rows
// go to the grid while reading, but the sum is shown only after the last file.
void TfrmConsSangria::Btc1Click()
{
    const auto f = checa({.pdv = fontes::Passos::Pdv::Todos,
                          .semConfig = QStringLiteral("Não encontrei Arquivo de Sangrias nessa Rede Interna")});
    if (!f)
        return;
    limpaGrade();
    Money soma;
    const QString pasta = f->pasta();
    for (const QString &caminho : fontes::listaPasta(pasta, QStringLiteral("Flash")))
    {
        const QString nome = QFileInfo(caminho).fileName();
        // Counting from 0, "Flash" takes positions 0-4, the date 6-11 and the terminal 13-15, with
        // one separator before each. Terminal "000" in the field lets all of them through.
        const QString pdv = nome.mid(13, 3);
        if (nome.mid(6, 6) != f->data || (f->pdv != u"000" && pdv != f->pdv))
            continue;
        // the ".Arq" copy stands in only for a missing ".Log": the same withdrawals are not counted twice
        const QString ext = QFileInfo(nome).suffix();
        // Upper and lower case are treated alike in the extension, and files that are neither kind
        // are passed over.
        if (ext.compare(QLatin1String("Arq"), Qt::CaseInsensitive) == 0)
        {
            if (carga::existe(pasta, recepcao::nomeFlash(f->data, pdv)))
                continue;
        }
        else if (ext.compare(QLatin1String("Log"), Qt::CaseInsensitive) != 0)
            continue;
        bool faltou = false;
        const auto linhas = fontes::leArquivo(this, pasta, nome, &faltou);
        // A file gone since the folder was listed is skipped; another failed read ends the query.
        if (faltou)
            continue;
        if (!linhas)
            return;
        for (const QString &l : *linhas)
        {
            // Flash files also hold lines of other kinds; a withdrawal starts with S.
            if (!l.startsWith(u'S'))
                continue;
            const QString valor = col(l, 21, 30);
            acrescenta({col(l, 12, 19), pdv, (temCodigo(l) ? col(l, 83, 107) : col(l, 82, 106)).trimmed(),
                        fontes::mascara(valor), col(l, 32, 56).trimmed(), col(l, 57, 81).trimmed()});
            soma += fontes::valor(valor);
        }
    }
    edt_Tot->setText(fontes::mascara(soma));
}

TfrmConsLogs::TfrmConsLogs(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsultaPdv(QStringLiteral("Consulta Cupons - Rotina Local"), QStringLiteral("Consulta Log de Eventos"),
                      {{" Cd", 32}, {" Método", 125}, {" Hora", 60}, {" Descrição", 535}}, 9, parent, m)
{
    setObjectName(QStringLiteral("frmConsLogs"));
    FormCreate();
}

TfrmConsLogs::~TfrmConsLogs() = default;

void TfrmConsLogs::Btc1Click()
{
    const auto f = checa({});
    if (!f)
        return;
    limpaGrade();
    bool faltou = false;
    // For date 240315 and terminal 002 this gives "Log-240315-002.Log".
    const QString nome = QStringLiteral("Log-") + f->data + u'-' + f->pdv + QStringLiteral(".Log");
    const auto linhas = fontes::leArquivo(this, f->pasta(), nome, &faltou);
    if (faltou)
        Mensagem(QStringLiteral("Não Encontrei o Arquivo de Cupons na Rede Local"), QStringLiteral("Cupom"));
    if (!linhas)
        return;
    // The description starts at index 42, which is column 43, right after the time in columns
    // 35-42. It takes up to 200 characters, and a line that ends sooner gives a shorter or empty
    // text.
    for (const QString &l : *linhas)
        acrescenta({col(l, 1, 2), col(l, 3, 24).trimmed(), col(l, 35, 42), l.mid(42, 200)});
}
