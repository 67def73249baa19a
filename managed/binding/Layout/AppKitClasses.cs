// AppKit classes that managed code wraps, registered under their Objective-C names.
using System;

using Kestavo.Bridging;
using Foundation;

namespace AppKit {
	// Named after the protocol it adopts.
	[NativeClass ("NSApplicationDelegate")]
	public class NSApplicationDelegate : NSObject {
		protected internal NSApplicationDelegate (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSDraggingItem")]
	public class NSDraggingItem : NSObject {
		protected internal NSDraggingItem (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSPasteboard")]
	public class NSPasteboard : NSObject {
		protected internal NSPasteboard (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSImage")]
	public class NSImage : NSObject {
		protected internal NSImage (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSMenuItem")]
	public class NSMenuItem : NSObject {
		protected internal NSMenuItem (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSMenu")]
	public class NSMenu : NSObject {
		protected internal NSMenu (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSWorkspace")]
	public class NSWorkspace : NSObject {
		protected internal NSWorkspace (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSAccessibilityCustomAction")]
	public class NSAccessibilityCustomAction : NSObject {
		protected internal NSAccessibilityCustomAction (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSAccessibilityCustomRotor")]
	public class NSAccessibilityCustomRotor : NSObject {
		protected internal NSAccessibilityCustomRotor (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSAccessibilityElement")]
	public class NSAccessibilityElement : NSObject {
		protected internal NSAccessibilityElement (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSAppearance")]
	public class NSAppearance : NSObject {
		protected internal NSAppearance (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSStoryboardSegue")]
	public class NSStoryboardSegue : NSObject {
		protected internal NSStoryboardSegue (IntPtr handle) : base (handle)
		{
		}
	}

	[NativeClass ("NSTouchBar")]
	public class NSTouchBar : NSObject {
		protected internal NSTouchBar (IntPtr handle) : base (handle)
		{
		}
	}
}
