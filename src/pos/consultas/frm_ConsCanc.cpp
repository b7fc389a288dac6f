/*
 * Lists the cancelled items and coupons of one store, date and terminal, and totals their value.
 * Two windows share the Cancelados walker: TfrmConsCanc cuts the fields by column from the local
 * coupon file, and TfrmConsCancG takes them from stored records. Both must feed it in coupon
 * order, header, items and then the 9999 line, because the names come after the rows they belong
 * to.
 */
#include "pos/consultas/frm_ConsCanc.h"

#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"
#include "pos/recepcao/ArquivoCupons.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace
{
// Shared by both constructors. A column's position here is the number Cancelados writes to, 0 to 4
// in item and 5 to 7 in troco, so moving one means changing those too.
#define COLUNAS_CANC                                                                                                   \
    {{" Desc_Tipo", 80}, {" Descrição", 270}, {" Ean", 120}, {" Qtde", 70}, {" Total", 70}, {" Operador", 138},     \
     {" Autorizador", 138}, {" Cupom", 80}}

// Walks the coupon lines: a cancelled item fills a row; the coupon's change line names who cancelled, on the last
// row and, for a coupon cancelled whole, on every row of it.
class Cancelados
{
public:
    Cancelados(StringGrid *grade, std::function<int(const QStringList &)> acrescenta)
        : m_grade(grade), m_acrescenta(std::move(acrescenta))
    {
    }
    // Remembers the next free row only for a coupon cancelled whole; -1 stands for single
    // cancelled items.
    void cabecalho(bool cancelado, int proxima)
    {
        m_estado = cancelado ? QStringLiteral("Canc.Cupom") : QStringLiteral("Canc.Item");
        m_primeira = cancelado ? proxima : -1;
    }
    void item(const QString &desc, const QString &ean, const QString &qtde, const QString &total)
    {
        m_ultima = m_acrescenta({m_estado, desc, ean, fontes::mascara(qtde), fontes::mascara(total)});
        m_soma += fontes::valor(total);
        m_espera = true;
    }
    void troco(const QString &operador, const QString &supervisor, const QString &cupom)
    {
        // A coupon that added no row has nothing to name, so its 9999 line is ignored, and so is a
        // second one after the names were written.
        if (!m_espera)
            return;
        // If a coupon cancelled whole filled rows 4 to 6, m_primeira is 4 and all three rows get
        // the names; with m_primeira at -1 only row 6 does.
        for (int r = m_primeira >= 0 ? m_primeira : m_ultima; r <= m_ultima; ++r)
        {
            m_grade->setCells(5, r, operador);
            m_grade->setCells(6, r, supervisor);
            m_grade->setCells(7, r, cupom);
        }
        m_espera = false;
        m_primeira = -1;
    }
    Money soma() const { return m_soma; }

private:
    StringGrid *m_grade;
    std::function<int(const QStringList &)> m_acrescenta;
    QString m_estado;
    int m_primeira = -1;
    int m_ultima = -1;
    bool m_espera = false;
    Money m_soma;
};
} // namespace

using fontes::col;

TfrmConsCanc::TfrmConsCanc(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsultaPdv(QStringLiteral("Consulta Itens / Cupons Cancelados - Rotina Local"),
                      QStringLiteral("Consulta Cancelados"), COLUNAS_CANC, 9, parent, m)
{
    setObjectName(QStringLiteral("frmConsCanc"));
    FormCreate();
}

TfrmConsCanc::~TfrmConsCanc() = default;

void TfrmConsCanc::Btc1Click()
{
    const auto f = checa({});
    if (!f)
        return;
    limpaGrade();
    bool faltou = false;
    // faltou only decides whether the message is shown; whether the run goes on depends on linhas
    // holding a value.
    const auto linhas = fontes::leArquivo(this, f->pasta(), recepcao::nomeCupons(f->data, f->pdv), &faltou);
    if (faltou)
        Mensagem(QStringLiteral("Não Encontrei o Arquivo de Cupons na Rede Local"), QStringLiteral("Cupom"));
    if (!linhas)
        return;
    Cancelados c(StringGrid1, [this](const QStringList &l) { return acrescenta(l); });
    for (const QString &l : *linhas)
    {
        // Indicators of four digits compare as text in the same order as numbers, so the item
        // range below runs from 0001 to 9989 and leaves out the 0000 header and the 9999 line.
        const QString ind = col(l, 1, 4);
        if (col(l, 5, 5) == u"H")
            c.cabecalho(col(l, 84, 87) == u"-CAN", m_proxima);
        else if (ind > u"0000" && ind < u"9990" && col(l, 5, 5) == u"C")
            c.item(col(l, 20, 59).trimmed(), col(l, 6, 19).trimmed(), col(l, 70, 79), col(l, 80, 89));
        else if (ind == u"9999")
            c.troco(fontes::aposMarca(l, QStringLiteral("Op.")), fontes::aposMarca(l, QStringLiteral("Sp.")),
                    col(l, 36, 44));
    }
    edt_Tot->setText(fontes::mascara(c.soma()));
}

TfrmConsCancG::TfrmConsCancG(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TfrmConsultaPdv(QStringLiteral("Consulta Itens / Cupons Cancelados - Rotina Global, todas as Lojas"),
                      QStringLiteral("Consulta Cancelados"), COLUNAS_CANC, 9, parent, m)
{
    setObjectName(QStringLiteral("frmConsCancG"));
    FormCreate();
}

TfrmConsCancG::~TfrmConsCancG() = default;

void TfrmConsCancG::Btc1Click()
{
    const auto f = checa({.local = false});
    if (!f)
        return;
    limpaGrade();
    QStringList registros;
    // registros and the returned lines are read with the same index, so entry i of both has to
    // describe the same coupon line.
    const auto linhas = fontes::leCupons(this, m_faces.leituras, f->codigo, f->data, f->pdv, &registros);
    if (!linhas)
        return;
    Cancelados c(StringGrid1, [this](const QStringList &l) { return acrescenta(l); });
    for (qsizetype i = 0; i < registros.size(); ++i)
    {
        const QString &r = registros[i];
        const QString ind = fontes::campo(r, 8);
        if (ind == u"0000")
            c.cabecalho(fontes::campo(r, 9) == u"C", m_proxima);
        else if (ind > u"0000" && ind < u"9990" && fontes::campo(r, 17) == u"C")
            c.item(fontes::campo(r, 12), fontes::campo(r, 11), fontes::campo(r, 13), fontes::campo(r, 14));
        else if (ind == u"9999")
        {
            // the names that follow the marks in the stored line
            const QString &l = (*linhas)[i];
            // Puts the marks back before the names, so this window shows "Op." and "Sp." in the
            // cells where the local one shows only what follows them.
            c.troco(QStringLiteral("Op.") + fontes::aposMarca(l, QStringLiteral("Op.")),
                    QStringLiteral("Sp.") + fontes::aposMarca(l, QStringLiteral("Sp.")), fontes::campo(r, 10));
        }
    }
    edt_Tot->setText(fontes::mascara(c.soma()));
}
