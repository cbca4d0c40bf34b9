{ vorlikchm: compiles the help project of VORLIK Sudoku into a CHM file.

  Usage: vorlikchm <project.hhp> <output.chm>

  The work is done by the chm units of Free Pascal. This program is linked
  against a copy of chmfilewriter.pas that the build patches so that the
  context-id map holds the bare page name; Debian's unit writes the build
  folder there, and a help file built that way opens every topic number on
  its default page once it has left the build folder.

  FPC's chm units are under the LGPL with the static-linking exception of
  FPC's packages (see the header of chmfilewriter.pas, which the build copies
  unchanged apart from that one call).

  Every warning and error of the compiler (a link to a page that does not
  exist, an undefined anchor, a missing table of contents) fails the run and
  removes the half-written file, so no broken help file reaches the game. }
program vorlikchm;

{$mode objfpc}{$H+}

uses
  cwstring, Classes, SysUtils, chmfilewriter;

var
  Problems: Integer = 0;

procedure Report(Project: TChmProject; ErrorKind: TChmProjectErrorKind; Msg: String;
  DetailLevel: Integer = 0);
begin
  case ErrorKind of
    chmerror, chmwarning:
      begin
        Inc(Problems);
        WriteLn(StdErr, 'vorlikchm: ', ChmErrorKindText[ErrorKind], ': ', Msg);
      end;
    chmnone:
      WriteLn(Msg);
  end;
end;

procedure Compile(const ProjectName, OutputName: String);
var
  Project: TChmProject;
  Output: TFileStream;
begin
  Project := TChmProject.Create;
  try
    Project.OnError := @Report;
    Project.LoadFromHhp(ProjectName, False);
    // Scanning the pages is what finds links to files that do not exist.
    Project.ScanHtmlContents := True;
    Output := TFileStream.Create(OutputName, fmCreate);
    try
      Project.WriteChm(Output);
    finally
      Output.Free;
    end;
    Project.ShowUndefinedAnchors;
  finally
    Project.Free;
  end;
end;

begin
  if ParamCount <> 2 then
  begin
    WriteLn(StdErr, 'usage: vorlikchm <project.hhp> <output.chm>');
    Halt(2);
  end;
  if not FileExists(ParamStr(1)) then
  begin
    WriteLn(StdErr, 'vorlikchm: project file not found: ', ParamStr(1));
    Halt(2);
  end;
  try
    Compile(ParamStr(1), ParamStr(2));
  except
    on E: Exception do
    begin
      Inc(Problems);
      WriteLn(StdErr, 'vorlikchm: ', E.Message);
    end;
  end;
  if Problems > 0 then
  begin
    DeleteFile(ParamStr(2));
    WriteLn(StdErr, 'vorlikchm: ', Problems, ' problem(s), no help file written');
    Halt(1);
  end;
end.
