/*
 * Edits the lines of the open layout in memory: inserting, renumbering and deleting titles and
 * subtitles, and adding or removing their details. Codes carry the structure, "02" for a title and
 * "02.01" for a subtitle under it, so ownership is found by comparing codes and every renumbering
 * has to reach the details as well. StringGridB is the full detail list, and FiltraGrade rebuilds
 * StringGrid1 from it for the line in pPublilcLinha. A click opens one of two option groups, its
 * handler does the work, and Esconde closes the group and sets the grids by pOperacao.
 */
#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "finance/dre/LayoutsDre.h"
#include "finance/dre/ParamDreGrades.h"
#include "finance/dre/frm_DreInfDet.h"
#include "finance/dre/frm_DreInfTit.h"
#include "finance/dre/frm_ParamDRE.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QHash>

// Editing the lines of a layout: titles and subtitles in the title grid, the detail lines of a title in the
// detail grid (every detail line of the layout kept in StringGridB).

namespace
{
const QString TituloTitulos = QStringLiteral("Títulos");
// Codes are read by position, two characters for each number. A title numbered 100 would be read
// back by numeroTitulo as 10.
constexpr int MaiorNumero = 99; // two digits for a title or a subtitle

// Pads to two digits, 7 becoming "07", which keeps the text order of the codes equal to their
// numeric order.
QString z2(int n)
{
    return TFuncGerais::completaZerosEsquerda(QString::number(n), 2);
}
int numeroTitulo(const QString &codigo)
{
    return codigo.left(2).toInt();
}
// "03.02" gives 2. A plain title such as "03" gives 0, so the first subtitle under it gets number
// 1.
int numeroSub(const QString &codigo)
{
    return codigo.size() >= 5 ? codigo.mid(3, 2).toInt() : 0;
}
} // namespace

void TfrmParamDRE::StringGridSelectCell(int, int ARow)
{
    pPublilcLinha = ARow;
    FiltraGrade();
}

// Shows the details whose owner is exactly the selected code: for "01", the lines of "01.01" are
// not listed. On the heading, outside the grid or on a line without a code it returns and leaves
// StringGrid1 untouched.
void TfrmParamDRE::FiltraGrade()
{
    const int r = pPublilcLinha;
    if (r < 1 || r >= StringGrid->RowCount() || !paramdre::temCodigo(StringGrid, r))
        return;
    const QString dono = paramdre::codigo(StringGrid, r);
    QList<QStringList> l;
    for (int i = 1; i < StringGridB->RowCount(); ++i)
        if (paramdre::codigo(StringGridB, i) == dono)
            l << StringGridB->Rows(i);
    paramdre::escreve(StringGrid1, l);
}

// Clears both choices, so the groups open with nothing marked next time, and hides them. Whether
// the grids accept input afterwards depends on pOperacao, so a caller that changes state has to
// mind the order.
void TfrmParamDRE::Esconde()
{
    Rd_Insere->setItemIndex(-1);
    Rd_InsFilho->setItemIndex(-1);
    Rd_Insere->hide();
    Rd_InsFilho->hide();
    StringGrid->setEnabled(pOperacao != janelas::Estado::Repouso);
    StringGrid1->setEnabled(pOperacao != janelas::Estado::Repouso);
    StringGrid->setFocus();
}

// Row 1 is accepted even when blank, otherwise the first title could not be inserted. Any other
// row needs at least two characters of text.
bool TfrmParamDRE::podeChamarOpcoes()
{
    const int r = StringGrid->Row();
    if (r == 1 || StringGrid->Cells(1, r).trimmed().size() >= 2)
        return true;
    Mensagem(QStringLiteral("ATENÇÃO: Clique sobre uma Linha com Conteúdo p/Inserir a Próxima"),
             QStringLiteral("Inserir Linha"));
    return false;
}

void TfrmParamDRE::StringGridMouseDown()
{
    if (!podeChamarOpcoes())
        return;
    // The grids stay disabled while the options are open, because the handlers read the current
    // row again when an option is clicked and it must still be the same one.
    StringGrid->setEnabled(false);
    StringGrid1->setEnabled(false);
    Rd_Insere->show();
}

void TfrmParamDRE::StringGridDblClick()
{
    if (!podeChamarOpcoes())
        return;
    StringGrid->setEnabled(false);
    StringGrid1->setEnabled(false);
    Rd_InsFilho->show();
}

// The first two options insert, the third deletes, and anything else only closes the group. Every
// path ends in Esconde, also when the operation was refused.
void TfrmParamDRE::Rd_InsereClick()
{
    const int r = StringGrid->Row();
    switch (Rd_Insere->ItemIndex())
    {
    case 0:
    case 1:
        insereTitulo(Rd_Insere->ItemIndex() == 0);
        break;
    case 2:
        excluiLinha(r);
        break;
    default:
        break;
    }
    Esconde();
}

// Deletes a line and everything whose code starts with its code: "02" takes "02.01" and "02.02"
// along, while "02.01" takes only itself. The remaining codes are not renumbered. Row 1 can go
// only when row 2 has no code.
void TfrmParamDRE::excluiLinha(int r)
{
    const QString c = paramdre::codigo(StringGrid, r);
    if (!Confirma(QStringLiteral("Exclui a Linha ") + StringGrid->Cells(0, r) +
                  QStringLiteral(" e suas Dependências ?")))
        return;
    // An empty code is a prefix of every code, so without this test a blank line would delete the
    // whole layout.
    if (c.size() < 2)
    {
        Mensagem(QStringLiteral("Linha sem Conteúdo a ser Excluído"), TituloTitulos);
        return;
    }
    if (r == 1 && paramdre::temCodigo(StringGrid, 2))
    {
        Mensagem(QStringLiteral("A primeira Linha sendo Título e a segunda c/ Conteúdo não podemos Excluir"),
                 TituloTitulos);
        return;
    }
    TFuncGerais::CopiaGrid(*StringGrid, *StringGridA);
    QList<QStringList> ficam;
    QStringList saem;
    for (const QStringList &l : paramdre::linhas(StringGridA))
    {
        const QString k = l.value(0).trimmed();
        if (k.startsWith(c))
            saem << k;
        else
            ficam << l;
    }
    paramdre::escreve(StringGrid, ficam);
    // the lines owned by what went, and the formula terms naming a title that went, go with them: left behind
    // they would belong to whatever line takes that code next
    QList<QStringList> detalhes;
    for (const QStringList &l : paramdre::linhas(StringGridB))
    {
        const QString dono = l.value(0).trimmed();
        if (dono.isEmpty())
            continue;
        const bool foiDono = dono.startsWith(c);
        // Only in a formula line (kind F) does column 3 name a title. When "02" is deleted, a
        // formula term of "05" with operand "02" goes, but a category line whose own code is "02"
        // stays.
        const bool operandoFoi = l.value(5) == u"F" && saem.contains(l.value(3).trimmed());
        if (!foiDono && !operandoFoi)
            detalhes << l;
    }
    paramdre::escreve(StringGridB, detalhes);
    // FiltraGrade leaves StringGrid1 alone when the row has no code, so the old details are
    // cleared first.
    TFuncGerais::LimpaGrid(*StringGrid1, paramdre::LinhasParamDre);
    pPublilcLinha = qMin(r, StringGrid->RowCount() - 1);
    FiltraGrade();
}

// Opens the dialog and returns its text. The label is what follows the letter and the dash:
// "T-Título" gives "Título", while a bare "S" has nothing there and gets "Sub Tít.". The result of
// the modal call is not used; callers go by the text and insert nothing below three characters.
QString TfrmParamDRE::perguntaTexto(const QString &novo, const QString &tipo)
{
    TfrmDreInfTit d(novo, tipo,
                    tipo.mid(2).isEmpty()
                        ? (tipo.startsWith(u'T') ? QStringLiteral("Título") : QStringLiteral("Sub Tít."))
                        : tipo.mid(2),
                    this, meios());
    ui::execModal(&d);
    return d.titulo();
}

// Picks between adding after the last line and inserting between two. EntreLinhas answers with an
// empty text when nothing follows, "X" when the place is not allowed and the user has been told,
// and otherwise a kind that leads to InsereEntreLinhas.
void TfrmParamDRE::insereTitulo(bool titulo)
{
    const int r = StringGrid->Row();
    if (!titulo && r == 1 && paramdre::codigo(StringGrid, 1).isEmpty())
    {
        Mensagem(QStringLiteral("A primeira Linha deverá ser um Título, obrigatoriamente"), TituloTitulos);
        return;
    }
    if (paramdre::codigo(StringGrid, r).size() >= 2)
    {
        pTipoInsert = EntreLinhas(r, titulo);
        if (pTipoInsert == u"X")
            return;
        if (!pTipoInsert.isEmpty())
        {
            InsereEntreLinhas(r, titulo);
            return;
        }
    }
    anexa(r, titulo);
}

// Compares the type letters of row r and the one below. A title is refused when the line below is
// a subtitle, since it would cut that subtitle off from its own title: a new "03" cannot stand
// between "02.01" and "02.02". A subtitle may go in at any of these places.
QString TfrmParamDRE::EntreLinhas(int r, bool titulo)
{
    if (r + 1 >= StringGrid->RowCount() || !paramdre::temCodigo(StringGrid, r + 1))
        return {};
    const QString a = StringGrid->Cells(2, r).trimmed().left(1);
    const QString b = StringGrid->Cells(2, r + 1).trimmed().left(1);
    if (a == u"T" && b == u"T")
        return QStringLiteral("2T");
    if (a == u"S" && b == u"T")
        return QStringLiteral("ST");
    if (a == u"S" && b == u"S")
    {
        if (!titulo)
            return QStringLiteral("2S");
        Mensagem(QStringLiteral("Não podemos Inserir um Título entre 2 Sub títulos"), dre::TituloDre);
        return QStringLiteral("X");
    }
    if (!titulo)
        return QStringLiteral("TS");
    Mensagem(QStringLiteral("Não podemos Inserir um Título entre Título e Sub títulos"), dre::TituloDre);
    return QStringLiteral("X");
}

namespace
{
// Returns true when the caller must stop, after telling the user: 99 passes, 100 does not.
bool passaLimite(TFormBase *janela, int numero)
{
    if (numero <= MaiorNumero)
        return false;
    janela->Mensagem(QStringLiteral("Limite de 99 Títulos ou Sub Títulos atingido"), TituloTitulos);
    return true;
}
} // namespace

// Adds a line after row r with the next number. After "02.03" a title gets "03" and a subtitle
// "02.04"; after "02" a subtitle gets "02.01". A blank first row takes "01" itself, and
// insereTitulo has already refused a subtitle there.
void TfrmParamDRE::anexa(int r, bool titulo)
{
    const QString atual = paramdre::codigo(StringGrid, r);
    const bool primeira = r == 1 && atual.isEmpty();
    int numero = 1;
    if (primeira)
        pCodigo = QStringLiteral("01");
    else if (titulo)
        pCodigo = z2(numero = numeroTitulo(atual) + 1);
    else
        pCodigo = z2(numeroTitulo(atual)) + u'.' + z2(numero = numeroSub(atual) + 1);
    if (passaLimite(this, numero))
        return;
    const QString tipo = titulo ? QStringLiteral("T-Título") : QStringLiteral("S-Sub Tít.");
    const QString texto = perguntaTexto(pCodigo, tipo);
    // Three characters is also the least text InsereEntreLinhas needs to renumber a line.
    if (texto.trimmed().size() < 3)
        return;
    const int destino = primeira ? 1 : r + 1;
    if (destino >= StringGrid->RowCount())
        StringGrid->setRowCount(destino + 1);
    StringGrid->setRows(destino, {pCodigo, texto, tipo});
    // Once the grid has reached its standard size, a line written in the last row gets a blank one
    // below it.
    if (StringGrid->RowCount() > paramdre::LinhasParamDre - 1 && destino >= StringGrid->RowCount() - 1)
        StringGrid->setRowCount(StringGrid->RowCount() + 1);
    StringGrid->setRow(destino);
    pPublilcLinha = destino;
    FiltraGrade();
}

// Inserts after row r and moves the following codes up by one. A title after "02" becomes "03",
// and "03", "03.01", "04" turn into "04", "04.01", "05". A subtitle after "02.01" becomes "02.02"
// and shifts only the later subtitles of "02"; title "03" keeps its code.
void TfrmParamDRE::InsereEntreLinhas(int r, bool titulo)
{
    const QString atual = paramdre::codigo(StringGrid, r);
    // The bare letter is enough as type, because the code that reads it back looks only at the
    // first character.
    const QString letra = titulo ? QStringLiteral("T") : QStringLiteral("S");
    int numero;
    if (titulo)
        pCodigo = z2(numero = numeroTitulo(atual) + 1);
    else
        pCodigo = z2(numeroTitulo(atual)) + u'.' + z2(numero = numeroSub(atual) + 1);
    const QString corrente = pCodigo.left(2);
    // the codes after the new line, each moved on by one
    QHash<QString, QString> mapa;
    // Follows the highest number the shift would produce, not just that of the new line: with a
    // title 99 further down, inserting "03" would need 100. The check runs before the dialog and
    // before any grid is changed, so a refusal leaves everything as it was.
    int maior = numero;
    for (int i = r + 1; i < StringGrid->RowCount(); ++i)
    {
        const QString velho = paramdre::codigo(StringGrid, i);
        if (StringGrid->Cells(1, i).trimmed().size() < 3 || velho.size() < 2)
            continue;
        QString novo = velho;
        if (titulo)
        {
            maior = qMax(maior, numeroTitulo(velho) + 1);
            // Only the first two characters change, so a subtitle keeps its own number under the
            // moved title.
            novo = z2(numeroTitulo(velho) + 1) + velho.mid(2);
        }
        else if (velho.startsWith(corrente) && velho.size() >= 4)
        {
            maior = qMax(maior, numeroSub(velho) + 1);
            novo = corrente + u'.' + z2(numeroSub(velho) + 1);
        }
        if (novo != velho)
            mapa.insert(velho, novo);
    }
    if (passaLimite(this, maior))
        return;
    const QString texto = perguntaTexto(pCodigo, letra);
    if (texto.trimmed().size() < 3)
        return;
    // The first r lines stay, the new one follows, and the rest come after it with their codes
    // replaced from mapa.
    TFuncGerais::CopiaGrid(*StringGrid, *StringGridA);
    QList<QStringList> l = paramdre::linhas(StringGridA);
    QList<QStringList> novas = l.mid(0, r);
    novas << QStringList{pCodigo, texto, letra};
    for (int i = r; i < l.size(); ++i)
    {
        QStringList x = l[i];
        const QString velho = x.value(0).trimmed();
        if (mapa.contains(velho))
            x[0] = mapa.value(velho);
        novas << x;
    }
    while (!novas.isEmpty() && novas.last().join(QString()).trimmed().isEmpty())
        novas.removeLast();
    paramdre::escreve(StringGrid, novas);
    // The details still carry the old codes. They have to be moved before FiltraGrade runs, or it
    // would match them against the wrong titles.
    TrocaGrade(mapa);
    pPublilcLinha = r;
    StringGrid->setRow(r);
    FiltraGrade();
}

void TfrmParamDRE::TrocaGrade(const QHash<QString, QString> &mapa)
{
    // each line moves once, by the whole old-to-new map; a formula's operand follows its title too
    for (int i = 1; i < StringGridB->RowCount(); ++i)
    {
        // With "03" to "04" and "04" to "05" in the map, a line of "03" is looked up once and ends
        // at "04"; applying the pairs one after the other could carry it on to "05".
        const QString dono = paramdre::codigo(StringGridB, i);
        if (mapa.contains(dono))
            StringGridB->setCells(0, i, mapa.value(dono));
        if (StringGridB->Cells(5, i) == u"F" && mapa.contains(StringGridB->Cells(3, i).trimmed()))
            StringGridB->setCells(3, i, mapa.value(StringGridB->Cells(3, i).trimmed()));
    }
}

// Returns the first row with an empty code, adding a row when the grid is full, so the result can
// be written to directly.
int TfrmParamDRE::BuscaVago(::StringGrid &grade)
{
    for (int r = 1; r < grade.RowCount(); ++r)
        if (grade.Cells(0, r).trimmed().isEmpty())
            return r;
    grade.setRowCount(grade.RowCount() + 1);
    return grade.RowCount() - 1;
}

// The first detail found speaks for the owner, because Rd_InsFilhoClick refuses to mix kinds under
// one line. "*" means the owner has no details yet.
QString TfrmParamDRE::BuscaTipo(const QString &dono) const
{
    for (int r = 1; r < StringGridB->RowCount(); ++r)
        if (paramdre::codigo(StringGridB, r) == dono)
            return StringGridB->Cells(5, r);
    return QStringLiteral("*");
}

// Builds each key the way Rd_InsFilhoClick builds chave, and the two must stay alike. For
// categories the operator column is part of it, so one code may appear once for each operator; a
// title enters the same formula only once, whatever its operator.
bool TfrmParamDRE::BuscaRepetido(const QString &chave) const
{
    for (int r = 1; r < StringGridB->RowCount(); ++r)
    {
        QString k = paramdre::codigo(StringGridB, r) + StringGridB->Cells(3, r).trimmed();
        if (StringGridB->Cells(5, r) == u"C")
            k += StringGridB->Cells(2, r);
        if (!paramdre::codigo(StringGridB, r).isEmpty() && k == chave)
            return true;
    }
    return false;
}

// The line goes to both grids: StringGrid1 shows it now, StringGridB is what FiltraGrade and the
// save read.
void TfrmParamDRE::acrescentaDetalhe(const QStringList &linha)
{
    StringGrid1->setRows(BuscaVago(*StringGrid1), linha);
    StringGridB->setRows(BuscaVago(*StringGridB), linha);
}

void TfrmParamDRE::Rd_InsFilhoClick()
{
    const int item = Rd_InsFilho->ItemIndex();
    const int r = StringGrid->Row();
    if (item < 0 || item > 2)
    {
        Esconde();
        return;
    }
    // The option number is the index here, and the first letter becomes the kind stored in the
    // last column.
    static const QStringList textos = {QStringLiteral("C-Categorias Finan."), QStringLiteral("V-Variável do Sistema"),
                                       QStringLiteral("F-Fórmula")};
    const QString tipo = textos[item];
    const QString letra = tipo.left(1);
    const QString dono = paramdre::codigo(StringGrid, r);
    const QString textoDono = StringGrid->Cells(1, r);
    if (letra == u"C" && StringGrid->Cells(2, r).trimmed().startsWith(u'T'))
    {
        Mensagem(QStringLiteral("Categorias Financeiras só podem ser Relacionadas em Sub Títulos"), dre::TituloDre);
        Esconde();
        return;
    }
    if (letra == u"F" && dono.size() > 2)
    {
        Mensagem(QStringLiteral("Somente Títulos poderão ser Utilizados em Fórmulas"), QStringLiteral("Fórmulas"));
        Esconde();
        return;
    }
    // A variable must be the only detail of its owner, so any existing line blocks it. Categories
    // and formula terms may be repeated, but only beside lines of the same kind.
    const QString existente = BuscaTipo(dono);
    if (letra == u"V" && existente != u"*")
    {
        Mensagem(QStringLiteral("Apenas uma Variável por Título/Sub Título"), dre::TituloDre);
        Esconde();
        return;
    }
    if (existente != u"*" && existente != letra)
    {
        const QString nome = existente == u"F"   ? QStringLiteral("Fórmula")
                             : existente == u"C" ? QStringLiteral("Categoria Financeira")
                                                 : QStringLiteral("Variável");
        Mensagem(QStringLiteral("Já temos ") + nome + QStringLiteral(" Cadastrado nesse Título/Sub Título "),
                 dre::TituloDre);
        Esconde();
        return;
    }
    QStringList formulas;
    // Offers only titles above the current row, so a formula refers to lines that come before it.
    // An entry looks like "|01|Vendas|"; split at the bars, the code is at position 1 and the text
    // at position 2.
    if (letra == u"F")
        for (int i = 1; i < r; ++i)
            if (paramdre::codigo(StringGrid, i).size() < 4 && !paramdre::codigo(StringGrid, i).isEmpty())
                formulas << u'|' + paramdre::codigo(StringGrid, i) + u'|' + StringGrid->Cells(1, i) + u'|';
    TfrmDreInfDet d({.codigo = dono,
                     .tipo = tipo,
                     .titulo = textoDono,
                     .tituloSub = StringGrid->Cells(2, r).trimmed().startsWith(u'T') ? QStringLiteral("Título")
                                                                                     : QStringLiteral("Sub Tít."),
                     .tela = letra,
                     .formulas = formulas},
                    this, meios());
    ui::execModal(&d);

    // Stays empty when the dialog brought back no complete choice for the kind, and then nothing
    // is added.
    QStringList linha;
    QString chave;
    if (letra == u"V" && !d.pVariavel.isEmpty())
    {
        const QStringList v = d.pVariavel.split(u'|');
        linha = {dono, textoDono, QString(), v.value(1), v.value(2), letra};
        chave = dono + v.value(1);
    }
    else if (letra == u"C" && !d.pTipoDescRec.isEmpty() && !d.pDescDespRec.isEmpty())
    {
        linha = {dono, textoDono, d.pTipoDescRec, d.pCodDespRec, d.pDescDespRec, letra};
        chave = dono + d.pCodDespRec + d.pTipoDescRec;
    }
    else if (letra == u"F" && !d.pTituloFormula.isEmpty())
    {
        const QStringList f = d.pTituloFormula.split(u'|');
        linha = {dono, textoDono, d.pOperador, f.value(1), f.value(2), letra};
        chave = dono + f.value(1);
    }
    if (linha.isEmpty())
    {
        Esconde();
        return;
    }
    if (BuscaRepetido(chave))
    {
        Mensagem(QStringLiteral("Item já Cadastrado"), QStringLiteral("Grade"));
        Esconde();
        return;
    }
    acrescentaDetalhe(linha);
    Esconde();
}

// Removes a detail from the shown grid and its match from StringGridB; without the second step
// FiltraGrade would bring it back and the save would store it. Owner, operand and operator are
// read first, because after the removal row r holds another line.
void TfrmParamDRE::StringGrid1DblClick()
{
    const int r = StringGrid1->Row();
    if (!Confirma(QStringLiteral("Confirma Exclusão da Linha ?")))
        return;
    const QString dono = paramdre::codigo(StringGrid1, r);
    const QString operando = StringGrid1->Cells(3, r).trimmed();
    const QString op = StringGrid1->Cells(2, r); // an expense and a revenue category may share a code
    TFuncGerais::GridDeleteLinha(r, *StringGrid1);
    // Restores the standard number of rows, so repeated deletions do not shrink the grid.
    if (StringGrid1->RowCount() < paramdre::LinhasParamDre)
        StringGrid1->setRowCount(paramdre::LinhasParamDre);
    if (dono.isEmpty())
        return;
    for (int i = 1; i < StringGridB->RowCount(); ++i)
        if (paramdre::codigo(StringGridB, i) == dono && StringGridB->Cells(3, i).trimmed() == operando &&
            StringGridB->Cells(2, i) == op)
        {
            TFuncGerais::GridDeleteLinha(i, *StringGridB);
            break;
        }
}

// Called from closeEvent before the base class handles the closing, so the shared query is
// released while the window still has its connection means.
void TfrmParamDRE::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

void TfrmParamDRE::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
