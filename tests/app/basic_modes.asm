; A ROM with the modes of a BASIC ROM and no BASIC: it starts in RUN (the
; RUN annunciator lit), MODE switches between RUN and PRO, and in PRO every
; other key is logged from 4000 on as two bytes: the strobe line that sees
; it and the port byte there. It keeps the keyword table of basic_rom.asm,
; so that it counts as a BASIC ROM.

KEY_STROBE  EQU &F00C
KEY_PORT    EQU &F00E
FLAGS2      EQU &764F           ; 40 RUN, 20 PRO
LOG         EQU &4000
STROBE      EQU &4200           ; the strobe line being tried, then the port byte
MODE_LINE   EQU &40             ; MODE: line 40, column bit 1
MODE_BYTE   EQU &FD

            ORG &C000
            JMP reset

            ORG &C400
reset:      LDI S,&7BFF
            LDI XH,HIGH(LOG)
            LDI XL,LOW(LOG)
            LDI A,&40
            STA (FLAGS2)
idle:       LDI A,&FF
            STA #(KEY_STROBE)
            LDA #(KEY_PORT)
            BZS idle            ; 00: no key since the reset
            CPI A,&FF
            BZS idle            ; FF: no key latched
            LDI A,&01
try:        STA (STROBE)
            STA #(KEY_STROBE)
            LDA #(KEY_PORT)
            CPI A,&FF
            BZR found
            LDA (STROBE)
            SHL
            BCH try
found:      CPI A,MODE_BYTE
            BZR other
            LDA (STROBE)
            CPI A,MODE_LINE
            BZR other_line
            LDA (FLAGS2)        ; MODE: RUN <-> PRO
            EAI &60
            STA (FLAGS2)
            BCH released
other_line: LDI A,MODE_BYTE
other:      STA (STROBE+1)
            LDA (FLAGS2)
            ANI A,&20
            BZS released        ; RUN: nothing typed counts
            LDA (STROBE)
            SIN X
            LDA (STROBE+1)
            SIN X
released:   LDI A,&FF
            STA #(KEY_STROBE)
held:       LDA #(KEY_PORT)     ; wait for the release
            CPI A,&FF
            BZR held
            BCH idle

interrupt:  RTI

            ORG &C054
            DB &55,"PRINT",&F0,&97,&C0,&03
            DB &54,"GOTO",&F1,&92,&C0,&03
            DB &52,"IF",&F1,&96,&C0,&03
            DB &54,"THEN",&F1,&AE,&C0,&03
            DB &53,"FOR",&F1,&A5,&C0,&03
            DB &52,"TO",&F1,&B1,&C0,&03
            DB &54,"NEXT",&F1,&9A,&C0,&03
            DB &53,"END",&F1,&8E,&C0,&03
            DB 0

            ORG &FFF8
            DW interrupt, interrupt, interrupt, reset
