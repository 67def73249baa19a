using System;

using Foundation;
using Kestavo.Bridging;

namespace AppKit {
	[NativeClass ("NSWindow")]
	public class NSWindow : NSResponder {
		static readonly IntPtr makeKeyAndOrderFront = Libobjc.sel_registerName ("makeKeyAndOrderFront:");
		static readonly IntPtr title = Libobjc.sel_registerName ("title");
		static readonly IntPtr setTitle = Libobjc.sel_registerName ("setTitle:");
		static readonly IntPtr contentView = Libobjc.sel_registerName ("contentView");
		static readonly IntPtr close = Libobjc.sel_registerName ("close");

		public NSWindow ()
		{
		}

		public NSWindow (NSCoder coder)
			: base (coder)
		{
		}

		protected internal NSWindow (IntPtr handle)
			: base (handle)
		{
		}

		protected NSWindow (NSObjectFlag flag)
			: base (flag)
		{
		}

		public string Title {
			get { return NSString.FromHandle (Messaging.IntPtr_objc_msgSend (Handle, title)); }
			set {
				IntPtr text = NSString.CreateNative (value ?? string.Empty);
				try {
					Messaging.void_objc_msgSend_IntPtr (Handle, setTitle, text);
				} finally {
					NSString.ReleaseNative (text);
				}
			}
		}

		public NSView ContentView => Runtime.GetNSObject<NSView> (Messaging.IntPtr_objc_msgSend (Handle, contentView));

		public void MakeKeyAndOrderFront (NSObject sender)
		{
			Messaging.void_objc_msgSend_IntPtr (Handle, makeKeyAndOrderFront, sender == null ? IntPtr.Zero : sender.Handle);
		}

		public void Close ()
		{
			Messaging.void_objc_msgSend (Handle, close);
		}
	}
}
