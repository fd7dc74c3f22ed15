; A ROM that looks at the keyboard rarely: between two looks, and after it
; has logged a key, it is busy for tens of milliseconds without reading the
; port, as a firmware that draws or computes would be. It logs, from 4000
; on, the column bit of every key it sees pressed (no debouncing), once per
; press: a key must be held until it has been looked at, and released until
; its release has been seen.

KEY_STROBE  EQU &F00C
KEY_PORT    EQU &F00E
LOG         EQU &4000

            ORG &C000
reset:      LDI S,&7BFF
            LDI XH,HIGH(LOG)
            LDI XL,LOW(LOG)
            LDI A,&FF
            STA #(KEY_STROBE)
idle:       SJP busy
            LDA #(KEY_PORT)
            BZS idle            ; 00: no key since the reset
            CPI A,&FF
            BZS idle            ; FF: no key latched
            SIN X
held:       SJP busy
            LDA #(KEY_PORT)     ; wait for the release
            CPI A,&FF
            BZR held
            BCH idle

; About 40 ms of emulated time.
busy:       LDI UL,14
busy_outer: LDI A,0
busy_inner: DEC A
            BZR busy_inner
            DEC UL
            BZR busy_outer
            RTN

interrupt:  RTI

            ORG &FFF8
            DW interrupt, interrupt, interrupt, reset
