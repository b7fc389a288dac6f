/*
 * Sends generated texts through the text formatters of the SPED writer and through the register
 * tables of both SPED files, and compares the result with a model computed here. Each test has a
 * generator with a fixed seed. The first test checks single fields and the notes made when a text
 * is adjusted; the second lays a register out in raw memory from its table, fills its text members
 * and has the writer build the line. Both read the line before it is closed and then discard it.
 */
#include "support/TextosGerados.h"

#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDBloco_1_Class.h"
#include "sped/efd/DOVaEFDBloco_B_Class.h"
#include "sped/efd/DOVaEFDBloco_C_Class.h"
#include "sped/efd/DOVaEFDBloco_D_Class.h"
#include "sped/efd/DOVaEFDBloco_E_Class.h"
#include "sped/efd/DOVaEFDBloco_G_Class.h"
#include "sped/efd/DOVaEFDBloco_H_Class.h"
#include "sped/efd/DOVaEFDBloco_K_Class.h"
#include "sped/epc/DOVaEPCBloco_0_Class.h"
#include "sped/epc/DOVaEPCBloco_1_Class.h"
#include "sped/epc/DOVaEPCBloco_A_Class.h"
#include "sped/epc/DOVaEPCBloco_C_Class.h"
#include "sped/epc/DOVaEPCBloco_D_Class.h"
#include "sped/epc/DOVaEPCBloco_F_Class.h"
#include "sped/epc/DOVaEPCBloco_I_Class.h"
#include "sped/epc/DOVaEPCBloco_M_Class.h"
#include "sped/epc/DOVaEPCBloco_P_Class.h"
#include "sped/txt/DOVaSpedBloco_9.h"
#include "sped/txt/SpedFields.h"

#include <QSet>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <optional>

namespace
{
// Delimiter and mask are set by hand, as there is no file or block to pass them on; trim varies
// because both settings are tested.
struct EscritorGerado : TDOVaTXTClass
{
    explicit EscritorGerado(bool trim)
    {
        Delimitador = QStringLiteral("|");
        CurMascara = QStringLiteral("#0.00");
        TrimString = trim;
    }
};

// A text field as the file holds it: the model of every outside file, trimmed as the SPED trims, cut to the
// layout's size and to the field's own, zero-filled on the left up to the field's own.
QString esperadoSped(const QString &texto, bool trim, int size, int tam)
{
    QString e = gerados::modelo(texto, u"|", 0);
    if (trim)
        e = TDOVaTXTClass::trimText(e);
    // An empty text leaves before the zero fill, so a blank field of size 14 stays blank and does
    // not become fourteen zeros.
    if (e.isEmpty())
        return e;
    // tam cuts first and size settles the rest: ABCDE with tam 3 and size 2 becomes ABC, then AB;
    // ABC with size 5 becomes 00ABC. Zero in either one switches its step off.
    if (tam > 0 && e.size() > tam)
        e.truncate(tam);
    if (size > 0)
        e = e.size() > size ? e.left(size) : QString(size - e.size(), u'0') + e;
    return e;
}

// Generated texts through every text formatter of the SPED writer: the field keeps one delimiter, no line break
// and no control character, and holds the model; a delimiter a fold makes is noted as one typed.
TEST(SpedTextosGerados, CadaFormatadorDeTextoGuardaOCampo)
{
    gerados::Gerador g(169);
    int notados = 0, dobrados = 0;
    for (const bool trim : {true, false})
    {
        EscritorGerado w(trim);
        for (int n = 0; n < 3000; ++n)
        {
            static const int Sizes[] = {0, 0, 1, 2, 14, 60};
            const int size = Sizes[g.sorteio(std::size(Sizes))];
            // A tam other than 0 lies from size to size + 2 and is at least 1, so it never
            // undercuts the size: 14 gives 14, 15 or 16, and 0 gives 1, 2 or 3.
            const int tam = g.sorteio(2) ? 0 : std::max(size, 1) + int(g.sorteio(3));
            // Round 0 has a fixed text with a full-width bar, which the conversion folds into the
            // delimiter. The case so turns up whatever the generator gives, as the check on
            // dobrados at the end requires.
            const QString texto =
                n == 0 ? QStringLiteral("CAFE ｜ LEITE") : g.texto(g.tamanho(std::max({size, tam, 20})));
            SCOPED_TRACE(texto.toStdString());
            const QString e = esperadoSped(texto, trim, size, tam);

            // The writer keeps its notes across rounds, so those of this field are the growth
            // since here. Notes that LFill and RFill may add below fall before the next reading.
            const qsizetype antes = w.AjustesTexto.size();
            sped::Linha &out = w.linhaNova();
            w.campoTexto(out, texto, size, tam, "0200", "DESCR_ITEM");
            const QString campo = w.textoLinha();
            w.descartaLinha();
            // The line holds a leading bar and the field, with no closing bar yet, so a count of
            // one bar means the text brought none in.
            EXPECT_EQ(campo, u'|' + e);
            EXPECT_EQ(campo.count(u'|'), 1);
            EXPECT_TRUE(std::all_of(campo.begin(), campo.end(), [](QChar c) { return c.unicode() >= 0x20; }));

            const QString convertido = TDOVaTXTClass::trimText(saida::converte(texto, saida::Repertorio::Windows1252));
            const qsizetype notas = w.AjustesTexto.size() - antes;
            if (convertido.contains(u'|'))
            {
                ASSERT_EQ(notas, 1);
                // The note quotes the typed text and the adjusted one before it is cut or filled,
                // hence the zeros for size and tam.
                EXPECT_EQ(
                    w.AjustesTexto.last(),
                    QStringLiteral("Texto com delimitador ou quebra de linha ajustado: \"%1\" gravado como \"%2\".")
                        .arg(texto, esperadoSped(texto, trim, 0, 0)));
                dobrados += !texto.contains(u'|');
            }
            else if (!texto.contains(u'\r') && !texto.contains(u'\n'))
            {
                EXPECT_EQ(notas, 0);
            }
            notados += int(notas);

            // the formatters of the hand-written lines: the same text
            const QString semCorte = esperadoSped(texto, trim, 0, 0);
            // Unlike campoTexto, LFill fills an empty text too: size 2 gives 00. The expected
            // value is therefore built here and not by passing the size to esperadoSped.
            QString lfill = size > 0 ? semCorte.left(size) : semCorte;
            if (size > 0 && lfill.size() < size)
                lfill = QString(size - lfill.size(), u'0') + lfill;
            EXPECT_EQ(w.LFill(texto, size), u'|' + lfill);
            const QString rfill = size > 0 ? semCorte.left(size).leftJustified(size, u' ') : semCorte;
            EXPECT_EQ(w.RFill(texto, size), u'|' + rfill);
        }
    }
    EXPECT_GT(dobrados, 0);
    std::printf("seed 169, 6000 texts: %d notes, %d of a delimiter only a fold made\n", notados, dobrados);
}

// A register's line built from its table with a generated text in every text member, as the block writes it.
struct LinhaGerada
{
    QStringList campos;
    std::vector<std::optional<QString>> esperados; // none for a field that is not a text member
};

// Takes the place of a register of whatever type a table describes: raw memory in which the rows
// find their members by offset. It has to create and destroy those members itself, since the
// vector that owns the memory knows nothing of them.
class RegistroGerado
{
public:
    // The table's rows that read a member of the register; the memory of a register holding them, every member
    // made as its type.
    explicit RegistroGerado(const sped::Tabela &t)
    {
        size_t fim = 0;
        for (const sped::Formato *f : t.campos)
        {
            const auto *c = reinterpret_cast<const sped::CampoTabela *>(f);
            // These rows get their value from a function and not from a member at an offset; they
            // are left out of the line and of the expected fields alike.
            if (c->get.tipo == sped::TipoValor::FnTexto || c->get.tipo == sped::TipoValor::FnInteiro)
                continue;
            linhas.push_back(*c);
            fim = std::max(fim, size_t(c->get.deslocamento) + sizeof(QVariant));
        }
        // The division rounds down and the + 1 makes up for it: with units of 16 bytes, an end at
        // 100 takes 7 units, 112 bytes. The units start as zeros, which is what the number members
        // keep.
        memoria.assign(fim / sizeof(std::max_align_t) + 1, {});
        for (const sped::CampoTabela &c : linhas)
        {
            // Rows may share a member; creating it again would overwrite a live object.
            if (!feitos.contains(c.get.deslocamento))
                faz(c.get.tipo, base() + c.get.deslocamento);
            feitos.insert(c.get.deslocamento);
        }
    }
    // Texts and variants are destroyed once for each offset, however many rows read them, while
    // the memory is still there.
    ~RegistroGerado()
    {
        QSet<std::ptrdiff_t> desfeitos;
        for (const sped::CampoTabela &c : linhas)
            if (!desfeitos.contains(c.get.deslocamento))
            {
                desfeitos.insert(c.get.deslocamento);
                char *p = base() + c.get.deslocamento;
                if (c.get.tipo == sped::TipoValor::Texto)
                    std::launder(reinterpret_cast<QString *>(p))->~QString();
                else if (c.get.tipo == sped::TipoValor::Variant)
                    std::launder(reinterpret_cast<QVariant *>(p))->~QVariant();
            }
    }
    // A copy would hold the bytes of the same QString and QVariant objects, and both destructors
    // would then run on them.
    RegistroGerado(const RegistroGerado &) = delete;
    RegistroGerado &operator=(const RegistroGerado &) = delete;

    // Puts new texts into the members, works out the expected fields from them, then lets
    // montaLinha read the same memory through the same rows.
    LinhaGerada escreve(TDOVaTXTClass &w, const char *reg, gerados::Gerador &g, const sped::Contexto &ctx)
    {
        LinhaGerada l;
        QSet<std::ptrdiff_t> postos;
        for (const sped::CampoTabela &c : linhas)
            if (c.get.tipo == sped::TipoValor::Texto && !postos.contains(c.get.deslocamento))
            {
                postos.insert(c.get.deslocamento);
                texto(c) = g.texto(g.tamanho(std::max<int>({c.f.size, c.f.leiaute.tam, 20})));
            }
        for (const sped::CampoTabela &c : linhas)
        {
            // A row closed for this context yields no field, so it gets no entry either. An open
            // row that isn't a text still gets an entry without a value, which keeps the positions
            // in step.
            if (!c.f.gate.aberto(ctx))
                continue;
            std::optional<QString> e;
            if (c.get.tipo == sped::TipoValor::Texto)
                e = c.f.forma == sped::Forma::RFill
                        ? esperadoSped(texto(c), w.TrimString, 0, 0).left(c.f.size).leftJustified(c.f.size, u' ')
                        : esperadoSped(texto(c), w.TrimString, c.f.size, c.f.leiaute.tam);
            l.esperados.push_back(e);
        }
        sped::montaLinha(w, reg, base(), linhas.data(), linhas.size(), ctx);
        l.campos = w.textoLinha().split(u'|');
        w.descartaLinha();
        return l;
    }

private:
    char *base() { return reinterpret_cast<char *>(memoria.data()); }
    QString &texto(const sped::CampoTabela &c)
    {
        return *std::launder(reinterpret_cast<QString *>(base() + c.get.deslocamento));
    }
    static void faz(sped::TipoValor tipo, char *p)
    {
        switch (tipo)
        {
        case sped::TipoValor::Texto:
            new (p) QString();
            break;
        case sped::TipoValor::Money:
            new (p) Money();
            break;
        case sped::TipoValor::Data:
            new (p) QDate(2024, 1, 15);
            break;
        case sped::TipoValor::Variant:
            new (p) QVariant();
            break;
        default: // numbers: zero
            break;
        }
    }

    std::vector<sped::CampoTabela> linhas;
    std::vector<std::max_align_t> memoria;
    QSet<std::ptrdiff_t> feitos;
};

// Every register of both files with a text field: generated texts in every text member keep the register's field
// count, and each text field holds the model.
TEST(SpedTextosGerados, TodoRegistroComTextoGuardaSeusCampos)
{
    std::vector<std::pair<const char *, std::vector<sped::Tabela>>> arquivos;
    std::vector<sped::Tabela> efd, epc;
    for (auto *tabelas :
         {&efd::TBloco_0::Tabelas, &efd::TBloco_B::Tabelas, &efd::TBloco_C::Tabelas, &efd::TBloco_D::Tabelas,
          &efd::TBloco_E::Tabelas, &efd::TBloco_G::Tabelas, &efd::TBloco_H::Tabelas, &efd::TBloco_K::Tabelas,
          &efd::TBloco_1::Tabelas, &sped::TBloco_9::Tabelas})
        for (sped::Tabela &t : tabelas())
            efd.push_back(std::move(t));
    for (auto *tabelas : {&epc::TBloco_0::Tabelas, &epc::TBloco_A::Tabelas, &epc::TBloco_C::Tabelas,
                          &epc::TBloco_D::Tabelas, &epc::TBloco_F::Tabelas, &epc::TBloco_M::Tabelas,
                          &epc::TBloco_P::Tabelas, &epc::TBloco_I::Tabelas, &epc::TBloco_1::Tabelas})
        for (sped::Tabela &t : tabelas())
            epc.push_back(std::move(t));
    arquivos.emplace_back("EFD ICMS/IPI", std::move(efd));
    arquivos.emplace_back("EFD-Contribuições", std::move(epc));

    gerados::Gerador g(169);
    const sped::Contexto ctx{99, QDate(2024, 1, 1)};
    QSet<QString> comTexto;
    int linhas = 0;
    for (const auto &[arquivo, tabelas] : arquivos)
        for (const sped::Tabela &t : tabelas)
        {
            RegistroGerado r(t);
            for (int n = 0; n < 20; ++n)
                for (const bool trim : {true, false})
                {
                    EscritorGerado w(trim);
                    const LinhaGerada l = r.escreve(w, t.reg, g, ctx);
                    ++linhas;
                    // A line |0200|a|b splits into an empty text, the register and two fields,
                    // hence the + 2 here and in the loop below. Fatal, because that loop indexes
                    // campos; a bar let through in a text would show up here as one field too
                    // many.
                    ASSERT_EQ(size_t(l.campos.size()), l.esperados.size() + 2) << arquivo << " " << t.reg;
                    EXPECT_EQ(l.campos[1], QLatin1String(t.reg));
                    for (size_t i = 0; i < l.esperados.size(); ++i)
                        if (l.esperados[i])
                        {
                            comTexto.insert(QString::fromUtf8(arquivo) + u' ' + QLatin1String(t.reg));
                            EXPECT_EQ(l.campos[qsizetype(i) + 2], *l.esperados[i])
                                << arquivo << " " << t.reg << " field " << i;
                        }
                }
        }
    // Without this list the test could pass on nothing: a table with no text member left would go
    // through the loops above without one comparison of a text.
    for (const char *reg : {"EFD ICMS/IPI 0150", "EFD ICMS/IPI 0200", "EFD ICMS/IPI 0205", "EFD ICMS/IPI 0400",
                            "EFD ICMS/IPI 0450", "EFD ICMS/IPI 0460", "EFD ICMS/IPI C110", "EFD ICMS/IPI C170",
                            "EFD-Contribuições 0150", "EFD-Contribuições 0200", "EFD-Contribuições 0205",
                            "EFD-Contribuições 0400", "EFD-Contribuições 0450", "EFD-Contribuições C170"})
        EXPECT_TRUE(comTexto.contains(QString::fromUtf8(reg))) << reg;
    std::printf("seed 169: %d lines of %lld registers with a text field\n", linhas, qlonglong(comTexto.size()));
}
} // namespace
